// The files under a folder, for programs that take a whole tree of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace io {

// Whether `path` (UTF-8) names a folder.
bool IsFolder(const std::string& path);

struct FolderTrouble {
  std::string path;    // the folder that could not be read
  std::string reason;  // what the system said
};

// Every file under `folder` (UTF-8), in its subfolders too, whose name ends
// in `extension` in any letter case ("*.rip", "*.RIP", "*.Rip"), as a path
// that starts with `folder` and goes on with "/"-separated names (on
// Windows, separated as `folder` is, by the last separator typed in it). Sorted
// folder by folder, names in byte order, each folder's files and
// subfolders together. Symbolic links to folders are not followed; a
// folder that cannot be read is added to `troubles`, and the rest are read.
std::vector<std::string> FilesUnder(const std::string& folder, std::string_view extension,
                                    std::vector<FolderTrouble>& troubles);

}  // namespace io
