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
  const std::string prefix = name.ends_with('/') ? name : name + '/';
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

// ---------------------------------------------------------------------
// Trees of files written, and files looked up by name.

bool MakeFolders(const std::string& path, std::string& why) {
  std::error_code error;
  fs::create_directories(PathOf(path), error);
  if (error) {
    why = error.message();
    return false;
  }
  return true;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entries(PathOf(folder), error), end; !error && entries != end;
       entries.increment(error)) {
    std::error_code kind;
    if (!entries->is_directory(kind)) names.push_back(Utf8Of(entries->path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace io
