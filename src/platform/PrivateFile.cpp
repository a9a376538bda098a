/*
 * Loads and saves one JSON object kept in a file. A read parses the whole file, hands content it
 * cannot use to moveAside() and then starts from an empty object. A write carries one flag and one
 * saved errno through its steps: the first failure clears the flag, the rename is then skipped,
 * and the end logs the cause and removes the temporary file.
 */
#include "PrivateFile.hpp"

#include "Log.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

PrivateFile::PrivateFile(std::filesystem::path file, std::string component)
    : file_(std::move(file)), component_(std::move(component))
{}

std::filesystem::path PrivateFile::moveAside(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path aside;
    // With FILE.corrupt-1 and FILE.corrupt-2 present, the third pass settles on FILE.corrupt-3. A
    // free name is needed because the rename below would silently replace an existing file.
    for (int n = 1;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, error)) {
            break;
        }
    }
    std::filesystem::rename(file, aside, error);
    return error ? std::filesystem::path() : aside;
}

nlohmann::json PrivateFile::read()
{
    struct stat info {};
    if (::stat(file_.c_str(), &info) != 0) {
        return nlohmann::json::object();
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        log::warn(component_, file_.string() + " could be read by others; narrowed to its owner");
        ::chmod(file_.c_str(), S_IRUSR | S_IWUSR);
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; bad text gives a discarded value, which the next test
    // catches.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (in && !parsed.is_discarded() && parsed.is_object()) {
        return parsed;
    }
    // Keep the bad file for inspection instead of overwriting it with the next write.
    std::filesystem::path aside = moveAside(file_);
    if (aside.empty()) {
        log::warn(component_, file_.string() + " is corrupt and could not be moved aside; started empty");
    } else {
        log::warn(component_, file_.string() + " is corrupt; kept as " + aside.string() + " and started empty");
    }
    return nlohmann::json::object();
}

bool PrivateFile::write(const nlohmann::json& data)
{
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        if (!std::filesystem::exists(folder, error)) {
            std::filesystem::create_directories(folder, error);
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        }
    }
    std::filesystem::path temporary = file_;
    temporary += ".tmp";
    ::unlink(temporary.c_str()); // a stale one may carry other modes
    const std::string text = data.dump();
    // O_EXCL insists on creating the file, since the mode given here applies only to a new one.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    bool isWritten = fd >= 0;
    int cause = errno;
    size_t done = 0;
    while (isWritten && done < text.size()) {
        // One call may take only part of the text: after 4096 of 10000 bytes, the next starts at
        // 4096 with 5904 left.
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            isWritten = false;
            cause = errno;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so that the final name does not come to stand for data still
    // unwritten.
    if (isWritten && ::fsync(fd) != 0) {
        isWritten = false;
        cause = errno;
    }
    // Closes the descriptor even after a failure, but then keeps the earlier cause.
    if (fd >= 0 && ::close(fd) != 0 && isWritten) {
        isWritten = false;
        cause = errno;
    }
    if (isWritten && std::rename(temporary.c_str(), file_.c_str()) != 0) {
        isWritten = false;
        cause = errno;
    }
    if (!isWritten) {
        log::error(component_, "could not write " + file_.string() + ": " + std::strerror(cause));
        ::unlink(temporary.c_str());
    }
    return isWritten;
}

} // namespace platform
