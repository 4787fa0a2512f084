/*
 * Holds one process-wide data folder with a generation number, turns relative names into real
 * paths inside that folder, and reads files whole. Changing the folder stops template loading
 * first and then raises the generation, which caches compare. Resolving checks the text of the
 * name, then the canonical path, and returns a path even when no file is there, so a missing file
 * only shows when the text is read.
 */
#include "engine/scene/DataFolder.h"

#include "monling/DataDir.h"

#include "engine/scene/Resources.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine {

namespace {
struct State {
    std::filesystem::path folder = MONLING_DATA_DIR;
    std::uint64_t generation = 1;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

const std::filesystem::path& DataFolder::Path() { return GetState().folder; }

// The generation rises even when the same folder is set again, so Set also serves to force caches
// to reload.
void DataFolder::Set(const std::filesystem::path& folder) {
    // Templates being read look into the folder: let them finish before it changes.
    Resources::StopLoading();
    GetState().folder = folder;
    ++GetState().generation;
}

void DataFolder::Reset() { Set(MONLING_DATA_DIR); }

std::uint64_t DataFolder::Generation() { return GetState().generation; }

std::optional<std::filesystem::path> DataFolder::Resolve(std::string_view relative, std::string& error) {
    return Resolve(Path(), relative, error);
}

std::optional<std::filesystem::path> DataFolder::Resolve(const std::filesystem::path& folder, std::string_view relative,
                                                         std::string& error) {
    if (relative.empty()) {
        error = "empty resource path";
        return std::nullopt;
    }
    // A backslash separates folders on Windows but is an ordinary name character elsewhere, so it
    // is refused on all platforms alike.
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) {
        error = fmt::format("'{}' is not a valid resource path", relative);
        return std::nullopt;
    }
    const std::filesystem::path rel(relative);
    // On Windows "C:x" and "/x" are not absolute, yet joining either to the root would replace
    // part of the root, hence the two extra tests.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) {
        error = fmt::format("'{}' is absolute; resource paths are relative to the data folder", relative);
        return std::nullopt;
    }
    // Whole components are compared: "a..b" passes, while "a/../b" is refused although it would
    // stay inside.
    for (const auto& part : rel)
        if (part == "..") {
            error = fmt::format("'{}' leaves the data folder", relative);
            return std::nullopt;
        }
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(folder, ec);
    if (ec) {
        error = fmt::format("data folder '{}' can't be read: {}", folder.string(), ec.message());
        return std::nullopt;
    }
    // Links are followed: the real file must still be inside the folder.
    const auto full = std::filesystem::weakly_canonical(root / rel, ec);
    if (ec) {
        error = fmt::format("'{}' can't be resolved: {}", relative, ec.message());
        return std::nullopt;
    }
    // Compares component by component, not as text: with root /srv/data, the path /srv/database/x
    // fails at "database", where a string prefix test would accept it.
    auto r = root.begin();
    auto f = full.begin();
    for (; r != root.end(); ++r, ++f) {
        if (r->empty() && std::next(r) == root.end()) break;  // trailing separator
        if (f == full.end() || *r != *f) {
            error = fmt::format("'{}' leads outside the data folder", relative);
            return std::nullopt;
        }
    }
    return full;
}

std::optional<std::string> DataFolder::ReadText(const std::filesystem::path& file, std::string& error,
                                                std::size_t maxBytes) {
    std::error_code ec;
    // A directory or other special file also reports "not found".
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "not found";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxBytes) {
        error = ec ? ec.message() : fmt::format("too large ({} bytes)", size);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "can't be opened";
        return std::nullopt;
    }
    // In one read of the size the folder gave, then whatever the file grew by since.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The stream is still good only if the read filled the buffer. A file that shrank ends the
    // stream, and the text keeps just the bytes that arrived.
    if (in) {
        std::ostringstream rest;
        rest << in.rdbuf();
        text += std::move(rest).str();
        if (text.size() > maxBytes) {
            error = fmt::format("too large ({} bytes)", text.size());
            return std::nullopt;
        }
    }
    return text;
}

}  // namespace engine
