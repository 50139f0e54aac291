/*
 * Lets a test see which drives the code under test touched, while the answers still come from the
 * wrapped service. Questions about a letter are noted before they are passed on, and volumes are
 * opened through a counting handle that reports lock attempts back to the wrapper. The drive mask
 * and the letter table name no single drive, so they pass through unnoted.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/volume_service.h"

namespace kalvo::test {

// Passes every call to a real volume service and notes which letters were asked about, how often a
// drive was asked to lock and how often for a card folder.
class RecordingVolumes : public VolumeService {
public:
    // Keeps only a reference, so the wrapped service has to outlive this object.
    explicit RecordingVolumes(VolumeService& inner) : m_inner(inner) {}

    uint32_t DriveMask() override { return m_inner.DriveMask(); }
    // The comma operator notes the letter first and then returns the inner answer, so letters
    // without a drive are noted too.
    DriveType TypeOf(char letter) override { return Note(letter), m_inner.TypeOf(letter); }
    bool HasMedium(char letter) override { return Note(letter), m_inner.HasMedium(letter); }
    bool HasDcimFolder(char letter) override { return Note(letter), m_inner.HasDcimFolder(letter); }
    bool HasCardFolder(char letter, const std::string& relative) override {
        return Note(letter), ++m_cardFolderQueries, m_inner.HasCardFolder(letter, relative);
    }
    std::optional<VolumeSpace> SpaceOf(char letter) override { return Note(letter), m_inner.SpaceOf(letter); }
    std::string RootPath(char letter) override { return Note(letter), m_inner.RootPath(letter); }
    DriveLetterTable DriveLetters() override { return m_inner.DriveLetters(); }
    std::unique_ptr<VolumeHandle> OpenVolume(char letter) override;

    const std::set<char>& Examined() const { return m_examined; }
    // Looks the letter up without adding it; a drive that was never opened gives 0.
    int LockAttempts(char letter) const {
        auto found = m_lockAttempts.find(letter);
        return found == m_lockAttempts.end() ? 0 : found->second;
    }
    int Opened() const { return m_opened; }
    int CardFolderQueries() const { return m_cardFolderQueries; }

private:
    class CountingHandle : public VolumeHandle {
    public:
        CountingHandle(std::unique_ptr<VolumeHandle> inner, int& locks) : m_inner(std::move(inner)), m_locks(locks) {}
        // Counts before the inner call, so failed attempts are included.
        bool Lock() override { return ++m_locks, m_inner->Lock(); }
        bool Dismount() override { return m_inner->Dismount(); }
        bool AllowRemoval() override { return m_inner->AllowRemoval(); }
        bool Eject() override { return m_inner->Eject(); }
        bool Close() override { return m_inner->Close(); }

    private:
        std::unique_ptr<VolumeHandle> m_inner;
        // Refers to an entry of the wrapper's map, so a handle must not outlive the wrapper. Later
        // insertions into a std::map leave the reference valid.
        int& m_locks;
    };

    void Note(char letter) { m_examined.insert(letter); }

    VolumeService& m_inner;
    std::set<char> m_examined;
    std::map<char, int> m_lockAttempts;
    int m_opened = 0;
    int m_cardFolderQueries = 0;
};

inline std::unique_ptr<VolumeHandle> RecordingVolumes::OpenVolume(char letter) {
    Note(letter);
    std::unique_ptr<VolumeHandle> inner = m_inner.OpenVolume(letter);
    // A failed open is noted as examined but not counted as opened.
    if (!inner) return nullptr;
    ++m_opened;
    // The first open creates the counter at 0; reopening the same letter continues it.
    return std::make_unique<CountingHandle>(std::move(inner), m_lockAttempts[letter]);
}

}  // namespace kalvo::test
