// The drawing of a script: what the terminal did with each command that
// changes the screen, as a consumer of the reading. It knows no files:
// fonts, icons and scenes come through Resources, and it draws onto a
// Picture.
#pragma once

#include <string>
#include <vector>

#include "io/stream.h"
#include "reading/command.h"
#include "ripdraw/picture.h"
#include "ripdraw/resources.h"

namespace ripdraw {

struct Drawn {
  reading::Summary summary;
  // What was drawn with a substitute or passed over, each named once in
  // the order first met.
  std::vector<Substitute> substitutes;
};

// Draws the script that `src` gives, from where it stands to its end or a
// read error, onto `picture` as it stands.
Drawn Draw(io::Source& src, Resources& resources, Picture& picture);

}  // namespace ripdraw
