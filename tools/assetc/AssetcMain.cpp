// assetc: compiles clip sources into the asset library file.
//   assetc -o OUT.lib INPUT...   (an INPUT folder is searched for *.clip)
//   assetc --dump FILE.lib        (prints a library as JSON)
// Faults are printed as "file:line: reason"; exit status 1 for faulty
// sources, 2 for bad usage or I/O. No output file is left behind on failure.

#include "LibraryCompiler.hpp"

#include "platform/LibraryFormat.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Filters folder searches only; a file named on the command line is taken whatever its extension.
constexpr const char* SOURCE_EXTENSION = ".clip";

int usage()
{
    std::cerr << "usage: assetc -o OUT.lib INPUT... (files, or folders holding *" << SOURCE_EXTENSION << ")\n"
              << "       assetc --dump FILE.lib\n";
    return 2;
}

int dump(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    platform::LibraryContents contents;
    std::string error;
    // The iterators read the buffer directly and leave the stream's state alone, so this catches a
    // file that did not open. Damaged content is left for decode to report.
    if (!in.good() && !in.eof()) error = "cannot read";
    if (!error.empty() || !platform::LibraryFormat::decode(bytes, contents, error)) {
        std::cerr << file.string() << ": " << error << "\n";
        return 2;
    }
    nlohmann::json j{{"clips", contents.clips}, {"shapes", contents.shapes}, {"sounds", contents.sounds}};
    std::cout << j.dump(1) << "\n";
    return 0;
}

bool collect(const fs::path& input, std::vector<fs::path>& files)
{
    std::error_code ec;
    // A path that does not exist is simply not a folder here and gets its message from the file
    // check below.
    if (fs::is_directory(input, ec)) {
        std::vector<fs::path> found;
        // With the error code passed in, a folder that cannot be read ends the loop instead of
        // throwing, and the code is still set for the check after it.
        for (auto it = fs::recursive_directory_iterator(input, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_regular_file() && it->path().extension() == SOURCE_EXTENSION) found.push_back(it->path());
        }
        if (ec) {
            std::cerr << input.string() << ": " << ec.message() << "\n";
            return false;
        }
        // A stable order keeps the library identical from build to build.
        std::sort(found.begin(), found.end());
        // Sorting covers one folder at a time, so the order of the arguments still shows in the
        // list.
        files.insert(files.end(), found.begin(), found.end());
        return true;
    }
    if (!fs::is_regular_file(input, ec)) {
        std::cerr << input.string() << ": no such file or folder\n";
        return false;
    }
    files.push_back(input);
    return true;
}

// Writes a sibling file and renames it over the target, so a reader never meets a half-written
// library. The sibling shares the target's folder, which keeps the rename within one file system.
bool writeAtomically(const fs::path& out, const std::vector<std::uint8_t>& bytes)
{
    std::error_code ec;
    // An error here is not checked: if the folder is missing, opening the temporary file fails and
    // is reported.
    if (out.has_parent_path()) fs::create_directories(out.parent_path(), ec);
    const fs::path temporary = out.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out errors still held in the buffer. The same test
        // covers a failed open, and the enclosing block closes the file before the rename.
        file.flush();
        if (!file) {
            std::cerr << temporary.string() << ": cannot write\n";
            return false;
        }
    }
    fs::rename(temporary, out, ec);
    if (ec) {
        // Printed before the clean-up, because remove overwrites ec.
        std::cerr << out.string() << ": " << ec.message() << "\n";
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--dump") return dump(argv[2]);
    fs::path output;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing -o with no value falls through to the next branch and gives the usage text,
        // as does --dump with the wrong number of arguments. If -o is repeated, the last one wins.
        if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            inputs.emplace_back(arg);
        }
    }
    if (output.empty() || inputs.empty()) return usage();

    std::error_code ec;
    // Comes after the argument check, so bad usage leaves an existing library alone, but before
    // the inputs are looked up, so a missing input does remove it.
    fs::remove(output, ec); // a stale library must not outlive faulty sources

    std::vector<fs::path> files;
    for (const auto& input : inputs) {
        if (!collect(input, files)) return 2;
    }

    assetc::LibraryCompiler compiler;
    bool isFaulty = false;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests in, not text: an empty file sets the fail bit on text alone and still reaches the
        // compiler as an empty source.
        if (!in) {
            std::cerr << file.string() << ": cannot read\n";
            return 2;
        }
        try {
            compiler.addSource(file.string(), text.str());
        } catch (const assetc::SourceError& e) {
            std::cerr << e.located() << "\n";
            // The loop goes on after a fault, so one run reports the first fault of each faulty
            // file.
            isFaulty = true;
        }
    }
    // References between files are only worth checking once every file read cleanly.
    if (isFaulty) return 1;

    platform::LibraryContents contents;
    // Faults found across files come back as a list rather than an exception, and contents is
    // encoded only when that list is empty.
    const auto errors = compiler.finish(contents);
    for (const auto& e : errors)
        std::cerr << e.located() << "\n";
    if (!errors.empty()) return 1;

    if (!writeAtomically(output, platform::LibraryFormat::encode(contents))) return 2;
    return 0;
}
