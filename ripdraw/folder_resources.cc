// Fonts, icons and scenes read from the folders the program was given.
#include "ripdraw/folder_resources.h"

#include "io/folders.h"
#include "io/platform.h"

namespace ripdraw {
namespace {

// Resolves a resource name to a file and reads it whole. Load walks the folder list for the kind
// asked for, has Folders match the name through its cached listings, and reads the first match.
// Failures are kept under the lower-case file name, where Trouble looks them up afterwards.
std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Reads the whole file at `path`; false, with what the system said, when
// it cannot be read.
bool ReadWhole(const std::string& path, std::string& bytes, std::string& why) {
  io::InputFile file;
  if (!file.Open(path.c_str())) {
    why = io::LastError();
    return false;
  }
  bytes.clear();
  char block[16 * 1024];
  for (;;) {
    const long n = file.Read(block, sizeof block);
    if (n == 0) return true;
    if (n < 0) {
      why = file.Failure();
      return false;
    }
    bytes.append(block, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::string Under(const std::string& folder, const std::string& name) {
#ifdef _WIN32
  const bool separated = folder.ends_with('/') || folder.ends_with('\\');
#else
  const bool separated = folder.ends_with('/');
#endif
  return separated ? folder + name : folder + "/" + name;
}

bool Folders::Find(const std::string& folder, std::string_view name, std::string& path) {
  // Held through the listing too, so that two threads asking for a new folder cannot both list it
  // or change the map at once. Files that appear later are not noticed.
  const std::lock_guard<std::mutex> lock(mutex_);
  auto at = folders_.find(folder);
  if (at == folders_.end()) {
    std::multimap<std::string, std::string> names;
    for (std::string& file : io::FileNamesIn(folder)) names.emplace(Lower(file), std::move(file));
    at = folders_.emplace(folder, std::move(names)).first;
  }
  const auto [first, last] = at->second.equal_range(Lower(name));
  if (first == last) return false;
  auto chosen = first;
  for (auto it = first; it != last; ++it) {
    // Without an exact match the first of the names differing only in case stands.
    if (it->second == name) chosen = it;
  }
  path = Under(folder, chosen->second);
  return true;
}

bool FolderResources::Load(Resource kind, std::string_view name, std::string& bytes) {
  std::string file(name);
  // "DOOR" becomes "DOOR.ICN" and a failure is kept as "door.icn", which is why Trouble tries both
  // forms.
  if (kind == Resource::kIcon && file.find('.') == std::string::npos) file += ".ICN";
  std::string why = "not found";
  for (const std::string& folder : kind == Resource::kFont ? fonts_ : icons_) {
    std::string path;
    if (!folders_.Find(folder, file, path)) continue;
    if (ReadWhole(path, bytes, why)) {
      // An earlier failure must go, or Trouble would still report it after this success.
      troubles_.erase(Lower(file));
      return true;
    }
    why.insert(0, "cannot be read (").append(")");
    // A file found but not readable ends the search: later folders are not tried, and the reason
    // stays.
    break;
  }
  troubles_[Lower(file)] = why;
  return false;
}

std::string FolderResources::Trouble(std::string_view name) const {
  for (const std::string& key : {Lower(name), Lower(name) + ".icn"}) {
    const auto at = troubles_.find(key);
    if (at != troubles_.end()) return at->second;
  }
  return {};
}

}  // namespace ripdraw
