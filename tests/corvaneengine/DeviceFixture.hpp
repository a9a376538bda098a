#pragma once

#include "corvaneengine/CorvaneEngine.hpp"

#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/MemoryCredentials.hpp"
#include "platform/MemoryNativeExtension.hpp"
#include "platform/PersistentObjects.hpp"
#include "platform/Runtime.hpp"
#include "platform/SystemService.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace enginetest {

// The engine on a runtime whose device services a test chooses: the version
// string, the native extension (the in-memory twin unless a test sets
// another), the credential service (the in-memory twin, or none), and the
// persistent objects (in memory, or files in a private temporary folder).
// Every log line is kept, at every level.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder =
            std::filesystem::temp_directory_path() / ("marrowick-device-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        previousSink = platform::log::setSink(
            [this](platform::log::Level, const std::string& component, const std::string& message) {
                logLines.push_back(component + ": " + message);
            });
        platform::log::setMinimumLevel(platform::log::Level::DEBUG);
    }

    void TearDown() override
    {
        stop();
        filePersistent.reset(); // it writes out what is pending; the folder goes after it
        platform::log::setMinimumLevel(platform::log::Level::INFO);
        platform::log::setSink(previousSink);
        std::filesystem::remove_all(folder);
    }

    // Starts a runtime and the engine; "AND ..." or "IOS ..." for a phone.
    void start(const std::string& versionString)
    {
        system.versionStringValue = versionString;
        platform::Runtime::Services services;
        services.clock = &clock;
        services.system = &system;
        services.persistent =
            filePersistent ? static_cast<platform::PersistentObjects*>(filePersistent.get()) : &memoryPersistent;
        services.credentials = hasCredentials ? &credentials : nullptr;
        services.native = native;
        runtime = std::make_unique<platform::Runtime>(services);
        corvaneengine::CorvaneEngine::init();
    }

    void stop()
    {
        corvaneengine::CorvaneEngine::resetForTests();
        runtime.reset();
    }

    // Persistent objects as files in the test's folder from now on.
    void useFiles() { filePersistent = std::make_unique<platform::FilePersistentObjects>(folder / "objects"); }

    void step(std::int64_t ms = 16)
    {
        clock.advance(ms);
        runtime->tick();
    }

    bool hasLogged(const std::string& fragment) const
    {
        for (const auto& line : logLines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path folder;
    platform::ManualClock clock;
    platform::RecordingSystemService system;
    platform::MemoryPersistentObjects memoryPersistent;
    std::unique_ptr<platform::FilePersistentObjects> filePersistent;
    platform::MemoryCredentials credentials;
    bool hasCredentials = true;
    platform::MemoryNativeExtension memoryNative;
    platform::NativeExtension* native = &memoryNative;
    std::unique_ptr<platform::Runtime> runtime;
    std::vector<std::string> logLines;
    platform::log::Sink previousSink;
};

} // namespace enginetest
