/*
 * Prints the help screen through Say, top to bottom, from the caller's header line to the maker's
 * contact details.
 */
#include "vscr/console.h"
#include "vscr/maker.h"

namespace vscr {

// clang-format off: each line as the screen shows it, a line of the box to a line.
void PrintHelp(const char* hdr) {
  const char q = '"';
  // The line break comes first, so a line stays open until the next call. The header goes through
  // %s, so a percent sign in it prints as it stands.
  Say("\n%s\n* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *", hdr);
  Say("\n* VECTORSCRIBER takes a Rip file reads it and then creates a new text file  *");
  Say("\n* The Rip command codes like |*,|L, |P...etc. are converted to their Rip    *");
  Say("\n* command names in the text file.  The MegaNum's are converted to X-Y       *");
  Say("\n* coordinates and the features are written out. (Like: color=YEL) The       *");
  Say("\n* result is an English syntax that you can %cR E A D%c ! ! !                  *", q, q);
  Say("\n*                                                                           *");
  Say("\n");
  Say("\n");
  Say("\n* designed to spark interest in version #2 which supports fifty-three.      *");
  Say("\n* Consult the %cREADME.1ST%c file for more information.                       *", q, q);
  Say("\n* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *");
  Say("\nUsage: VSCR <source> <destination>\n");
  Say("\nRipScript is a trademark of:   TeleGrafix Communication, Inc");
  Say("\n                               Huntington Beach, California\n");
  Say("\nVECTORSCRIBER is a product of: Lanternfold-Lab          Voice:%s", maker::kVoice);
  // The empty string padded to 31 columns matches the width of "VECTORSCRIBER is a product of: ",
  // and %-25s brings "Fax" under "Voice"; a longer street is not cut but pushes "Fax" right.
  Say("\n%31s%-25sFax  :%s", "", maker::kStreet, maker::kFax);
  Say("\n%31s%-25sData :%s\n", "", maker::kCity, maker::kData);
  Say("\n");
}
// clang-format on

}  // namespace vscr
