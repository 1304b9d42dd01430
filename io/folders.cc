// The files under a folder: the tree walked through the system's listing
// of each folder (platform.h), in the order of names.
#include "io/folders.h"

#include <algorithm>

namespace io {
namespace {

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
  const std::string prefix = name.ends_with('/') ? name : name + '/';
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

}  // namespace io
