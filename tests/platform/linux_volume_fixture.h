#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/linux_volume_service.h"
#include "support/temp_dir.h"

namespace kalvo::test {

// The recorded laptop: sysfs and mountinfo samples under a temporary folder, with the mount points made
// as folders under Mounts(). The camera card (sdb1, D) holds a DCIM folder.
class LinuxVolumeFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Replaces the mount table with `mountinfo` (its @ROOT@ stands for Mounts()).
    void WriteMountInfo(const std::string& mountinfo);
    std::string Mounts() const { return m_dir / "root"; }
    LinuxVolumeConfig Config(const std::string& busAddress = "unix:path=/nonexistent/kalvo-test-bus") const;

    TempDir m_dir;
};

}  // namespace kalvo::test
