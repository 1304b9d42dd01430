#include "io/folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace io {
namespace {

namespace fs = std::filesystem;

// Paths are held in UTF-8, which std::filesystem takes as such only from
// char8_t on Windows.
fs::path PathOf(const std::string& utf8) {
#ifdef _WIN32
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
  return fs::path(utf8);
#endif
}

std::string Utf8Of(const fs::path& path) {
#ifdef _WIN32
  const std::u8string utf8 = path.generic_u8string();
  return std::string(utf8.begin(), utf8.end());
#else
  return path.generic_string();
#endif
}

// A folder's name as the start of the names below it: on Windows joined
// with the separator its name was typed with, the last one, or "/" when
// it has none; elsewhere "/", the only one.
std::string Prefix(const std::string& folder) {
  char separator = '/';
#ifdef _WIN32
  const std::size_t last = folder.find_last_of("/\\");
  if (last != std::string::npos) separator = folder[last];
  if (folder.ends_with('\\')) return folder;
#endif
  return folder.ends_with('/') ? folder : folder + separator;
}

bool EndsWithInAnyCase(std::string_view name, std::string_view end) {
  if (name.size() < end.size()) return false;
  return std::equal(end.begin(), end.end(), name.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      auto lower = [](char c) {
                        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
                      };
                      return lower(a) == lower(b);
                    });
}

void Walk(const fs::path& folder, const std::string& name, std::string_view extension,
          std::vector<std::string>& files, std::vector<FolderTrouble>& troubles) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) {
    troubles.push_back({name, error.message()});
    return;
  }
  struct Entry {
    std::string name;
    bool folder;
  };
  std::vector<Entry> found;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kind;
    const std::string leaf = Utf8Of(entry.path().filename());
    if (entry.is_directory(kind) && !entry.is_symlink(kind)) {
      found.push_back({leaf, true});
    } else if (entry.is_regular_file(kind) && EndsWithInAnyCase(leaf, extension)) {
      found.push_back({leaf, false});
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  const std::string prefix = Prefix(name);
  for (const Entry& entry : found) {
    if (entry.folder) {
      Walk(folder / PathOf(entry.name), prefix + entry.name, extension, files, troubles);
    } else {
      files.push_back(prefix + entry.name);
    }
  }
}

}  // namespace

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(PathOf(path), error);
}

std::vector<std::string> FilesUnder(const std::string& folder, std::string_view extension,
                                    std::vector<FolderTrouble>& troubles) {
  std::vector<std::string> files;
  Walk(PathOf(folder), folder, extension, files, troubles);
  return files;
}

}  // namespace io
