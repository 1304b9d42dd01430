// The files under a folder, for programs that take a whole tree of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/platform.h"

namespace io {

struct FolderTrouble {
  std::string path;    // the folder that could not be read
  std::string reason;  // what the system said
};

// Every file under `folder` (UTF-8), in its subfolders too, whose name ends
// in `extension` in any letter case ("*.rip", "*.RIP", "*.Rip"), as a path
// that starts with `folder` and goes on with "/"-separated names (on
// Windows, separated as `folder` is, by the last separator typed in it). Sorted
// folder by folder, names in byte order, each folder's files and
// subfolders together. Symbolic links to folders are not followed, and
// special files are passed over. A folder that cannot be read, wholly or
// part-way, is added to `troubles`, and so is an entry that cannot be
// looked at, when it could be a script or a folder (its name ends in
// `extension`, or it is not a link); the rest are read.
std::vector<std::string> FilesUnder(const std::string& folder, std::string_view extension,
                                    std::vector<FolderTrouble>& troubles);

// ---------------------------------------------------------------------
// For programs that write trees of files and look files up by name.

// Makes the folder `path` (UTF-8) and those above it that are missing;
// false, with what the system said in `why`, when one cannot be made.
bool MakeFolders(const std::string& path, std::string& why);

// The names of the files (not folders) in `folder` (UTF-8), in byte
// order; none when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

}  // namespace io
