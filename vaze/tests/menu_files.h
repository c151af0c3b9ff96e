// The menu file of the tests: a bar of File and Help, File with an enabled item, a disabled
// one and a nested submenu. Nodes:
//   0 Main (bar row 0)   1 File (1, 1)   2 Open   3 Save (disabled)   4 More (3, 10)
//   5 About              6 Help (1, 8)   7 Quit
// Functions: 0 open, 1 save, 2 quit, 3 about.
#pragma once

namespace vazetest {

constexpr char kMenuFile[] =
    "A menu for the tests: lines that do not begin with a blank are comments\n"
    " 4 8\n"
    " open 1\n"
    " save 0\n"
    " quit 1\n"
    " about 1\n"
    " M 0 0 Main\n"
    " 0 0\n"
    " The bar\n"
    "  M 1 1 File\n"
    " 2100\n"
    " File commands\n"
    "   I open Open\n"
    " 3c00 1800\n"
    " Open a file\n"
    "a comment between nodes\n"
    "   I save Save\n"
    "\n"
    " Save the file\n"
    "   M 3 10 More\n"
    " \n"
    " More commands\n"
    "    I about About\n"
    " \n"
    " About the program\n"
    "  M 1 8 Help\n"
    " 2300\n"
    " Help and the end\n"
    "   I quit Quit\n"
    " 2d00\n"
    " Leave the program\n";

constexpr int kMenuFuncs = 4;

}  // namespace vazetest
