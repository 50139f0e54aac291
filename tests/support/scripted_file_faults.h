#pragma once

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_fault_hook.h"

namespace kalvo::test {

// Makes chosen file operations fail for as long as the object lives: each operation fails the next
// `times` times it is asked (optionally only for one path), with the errno value given. Records every
// operation it was asked about. The copy stream and the worker of a run ask it side by side.
class ScriptedFileFaults : public FileFaultHook {
public:
    ScriptedFileFaults() { SetFileFaultHook(this); }
    ~ScriptedFileFaults() override { SetFileFaultHook(nullptr); }
    ScriptedFileFaults(const ScriptedFileFaults&) = delete;
    ScriptedFileFaults& operator=(const ScriptedFileFaults&) = delete;

    void Fail(FileOperation operation, int times, int error = EIO, const std::string& onlyPath = {}) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_rules[operation] = Rule{times, error, onlyPath};
    }

    int FaultFor(FileOperation operation, const std::string& path) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_asked.push_back(operation);
        auto rule = m_rules.find(operation);
        if (rule == m_rules.end() || rule->second.times == 0) return 0;
        if (!rule->second.onlyPath.empty() && rule->second.onlyPath != path) return 0;
        --rule->second.times;
        return rule->second.error;
    }

    int AskedCount(FileOperation operation) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (FileOperation asked : m_asked) count += asked == operation ? 1 : 0;
        return count;
    }

private:
    struct Rule {
        int times = 0;
        int error = EIO;
        std::string onlyPath;
    };
    mutable std::mutex m_mutex;
    std::map<FileOperation, Rule> m_rules;
    std::vector<FileOperation> m_asked;
};

}  // namespace kalvo::test
