/*
 * Prints the help screen: the caller's title, a boxed description, the usage line and contact
 * details. Each format opens with a newline that ends the line before it, so one that also closes
 * with a newline leaves a blank line after it.
 */
#include "driver/help.h"

#include <cstdio>

#include "driver/maker.h"

namespace vscr {

// clang-format off: each line as the screen shows it.
void PrintHelp(const char* hdr) {
  const char q = '"';
  std::printf("\n%s\n* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *",
              hdr);
  std::printf("\n* VECTORSCRIBER takes a Rip file reads it and then creates a new text file  *");
  std::printf("\n* The Rip command codes like |*,|L, |P...etc. are converted to their Rip    *");
  std::printf("\n* command names in the text file.  The MegaNum's are converted to X-Y       *");
  std::printf("\n* coordinates and the features are written out. (Like: color=YEL) The       *");
  // Each %c takes two columns here but prints one: without its newline this row is 79 characters
  // in the source and 77 on screen, level with the box.
  std::printf("\n* result is an English syntax that you can %cR E A D%c ! ! !                  *",
              q, q);
  std::printf("\n*                                                                           *");
  std::printf("\n");
  std::printf("\n");
  std::printf("\n* designed to spark interest in version #2 which supports fifty-three.      *");
  std::printf("\n* Consult the %cREADME.1ST%c file for more information.                       *",
              q, q);
  std::printf("\n* * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * * *");
  std::printf("\nUsage: VSCR <source> <destination>\n");
  std::printf("\nRipScript is a trademark of:   TeleGrafix Communication, Inc");
  std::printf("\n                               Huntington Beach, California\n");
  std::printf("\nVECTORSCRIBER is a product of: Lanternfold-Lab          Voice:%s", maker::kVoice);
  // The 31 blanks match the width of the label above; a street over 25 characters would push the
  // fax number out of line.
  std::printf("\n%31s%-25sFax  :%s", "", maker::kStreet, maker::kFax);
  std::printf("\n%31s%-25sData :%s\n", "", maker::kCity, maker::kData);
  std::printf("\n");
}
// clang-format on

}  // namespace vscr
