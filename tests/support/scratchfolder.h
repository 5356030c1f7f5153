// A fresh current folder for a test: made under the temporary folder with a
// name no other test or process uses at the same time (the purpose, the
// process id and the running test's name), with Data/ in it unless asked
// otherwise; made the current folder while the object lives, then the former
// current folder is restored and the scratch folder removed with everything
// in it, whether the test passed or not.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class ScratchFolder {
public:
    enum Contents { WithDataFolder, Empty };

    explicit ScratchFolder(std::string_view purpose, Contents contents = WithDataFolder)
        : former_(std::filesystem::current_path()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "vexlo-" + std::string(purpose) + "-" + std::to_string(processId());
        if (test) name += std::string("-") + test->test_suite_name() + "." + test->name();
        for (char& c : name)
            if (c == '/' || c == '\\') c = '_';  // parameterised test names
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(dir);  // left by a crashed run of a process with the same id
        std::filesystem::create_directories(contents == WithDataFolder ? dir / "Data" : dir);
        std::filesystem::current_path(dir);
        path_ = std::filesystem::current_path();  // as the system spells it
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::current_path(former_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;  // one owner removes the folder
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static unsigned long processId() {
#ifdef _WIN32
        return static_cast<unsigned long>(_getpid());
#else
        return static_cast<unsigned long>(::getpid());
#endif
    }

    std::filesystem::path former_;
    std::filesystem::path path_;
};

}  // namespace testsupport
