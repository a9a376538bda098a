#pragma once

#include "platform/Library.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace assetcontract {

inline const std::filesystem::path BUILT_LIBRARY = MARROWICK_BINARY_DIR "/assets/marrowick.lib";
inline const std::filesystem::path SOUNDS_DIR = MARROWICK_BINARY_DIR "/assets/sounds";

// The built asset library, loaded once for each suite that holds the art to what the code looks up.
class LibraryContract : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        library_ = platform::Library::load(BUILT_LIBRARY, error);
        ASSERT_TRUE(library_) << error;
    }
    static void TearDownTestSuite() { library_.reset(); }

    inline static std::shared_ptr<platform::Library> library_;
};

} // namespace assetcontract
