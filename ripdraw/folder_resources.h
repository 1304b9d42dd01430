// The program's side of the drawing's resources: fonts, icons and scenes
// found as files in folders, by names matched without regard to letter
// case. The drawing asks for them by name and never learns of folders.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "ripdraw/resources.h"

namespace ripdraw {

// `folder` and the `name` of something in it, as one path.
std::string Under(const std::string& folder, const std::string& name);

// The files of each folder looked in, by their names in lower case, read
// once a run and shared by every picture drawn at a time.
class Folders {
 public:
  // The path of the file in `folder` named `name` in any letter case (the
  // one of exactly that name first); false when there is none.
  bool Find(const std::string& folder, std::string_view name, std::string& path);

 private:
  std::mutex mutex_;
  std::map<std::string, std::multimap<std::string, std::string>> folders_;
};

// The fonts, icons and scenes of one picture, looked for in the folders
// given, in their order: fonts in `fonts`, icons and scenes in `icons`. An
// icon's name without an extension has ".ICN" added.
class FolderResources final : public Resources {
 public:
  FolderResources(Folders& folders, std::vector<std::string> fonts, std::vector<std::string> icons)
      : folders_(folders), fonts_(std::move(fonts)), icons_(std::move(icons)) {}

  bool Load(Resource kind, std::string_view name, std::string& bytes) override;

  // Why the file of that name (an icon's with or without ".ICN") was not
  // had: "not found", or "cannot be read (" and what the system said ")";
  // "" when it was read, or never asked for.
  std::string Trouble(std::string_view name) const;

 private:
  Folders& folders_;
  std::vector<std::string> fonts_, icons_;
  std::map<std::string, std::string> troubles_;  // by the name in lower case
};

}  // namespace ripdraw
