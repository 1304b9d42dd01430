// The files under a folder: the tree walked through the system's listing
// of each folder (platform.h), in the order of names.
#include "io/folders.h"

#include <algorithm>

namespace io {
namespace {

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

void Walk(const std::string& name, std::string_view extension, std::vector<std::string>& files,
          std::vector<FolderTrouble>& troubles) {
  std::vector<FolderEntry> entries;
  std::string reason;
  const bool whole = ListFolder(name, entries, reason);
  if (!whole) troubles.push_back({name, reason});
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  const std::string prefix = Prefix(name);
  for (const FolderEntry& entry : entries) {
    const bool script = EndsWithInAnyCase(entry.name, extension);
    switch (entry.kind) {
      case FolderEntry::Kind::kFolder:
        Walk(prefix + entry.name, extension, files, troubles);
        break;
      case FolderEntry::Kind::kFile:
        if (script) files.push_back(prefix + entry.name);
        break;
      case FolderEntry::Kind::kTrouble:
        if (script || !entry.link) troubles.push_back({prefix + entry.name, entry.reason});
        break;
      case FolderEntry::Kind::kOther:
        break;
    }
  }
}

}  // namespace

std::vector<std::string> FilesUnder(const std::string& folder, std::string_view extension,
                                    std::vector<FolderTrouble>& troubles) {
  std::vector<std::string> files;
  Walk(folder, extension, files, troubles);
  return files;
}

// ---------------------------------------------------------------------
// Trees of files written, and files looked up by name.

bool MakeFolders(const std::string& path, std::string& why) {
  // Each folder from the top down, past those that stand: a name's last
  // separator ends its parent.
  for (std::size_t at = path.find_first_not_of("/\\"); at != std::string::npos;) {
    const std::size_t end = path.find_first_of("/\\", at);
    const std::string folder = path.substr(0, end);
    if (!IsFolder(folder) && !MakeFolder(folder, why)) return false;
    at = end == std::string::npos ? end : path.find_first_not_of("/\\", end);
  }
  return true;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<FolderEntry> entries;
  std::string reason;
  ListFolder(folder, entries, reason);
  std::vector<std::string> names;
  for (FolderEntry& entry : entries) {
    if (entry.kind == FolderEntry::Kind::kFile) names.push_back(std::move(entry.name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace io
