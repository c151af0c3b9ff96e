// The help viewer over the help file that all programs share, "\TVEX\HLP\TVEX.HLP" on the
// current drive: the best topic for a program, context and item, shown full-screen with
// scrolling, links and the commands Help, Up, Back, Next and Quit.
//
// The file is text with CR LF line ends, its lines of fixed length so that a topic can be
// reached by seeking:
//   OFFSET            SIZE FIELD
//        0              13 header "%d %d": N and a number the viewer does not use
//       13        56 (N+1) index lines "%s %d": a 48-character key and its topic
//   56 N + 69      32 each directory line of topic t at 56 N + 69 + 32 t:
//                          " %ld %u %u %d %d" text offset, next, up, lines (title included),
//                          links (0 none, 255: shown through its up topic)
//   offset             -   the topic's text: its title line, then lines 77 characters wide
// The links of a topic are the topics t + 1, its next, that one's next... up to a next of 0.
#pragma once

constexpr char kHelpFile[] = "\\TVEX\\HLP\\TVEX.HLP";
constexpr int kHelpKeySize = 48;  // program 8, context 20, item 20
constexpr int kHelpHeaderBytes = 13;
constexpr int kHelpIndexBytes = 56;
constexpr int kHelpDirBytes = 32;
constexpr int kHelpTextWidth = 77;
constexpr int kHelpLinkWidth = 30;
constexpr int kHelpMaxLinks = 254;
constexpr int kHelpViaUp = 255;  // links field of a topic shown through its up topic

// Error codes of help_show.
constexpr int HELP_OK = 0;
constexpr int HELP_NO_FILE = 1;    // the help file would not open (or is no help file)
constexpr int HELP_NO_MEMORY = 2;  // no memory for the links
constexpr int HELP_CLOSE = 3;      // closing the file failed

// Shows help for the program (lower-cased, at most 8 characters), context and item; the
// caller's texts are left as they are. The error code.
int help_show(const char* program, const char* context, const char* item);
// The search key of the index (kHelpKeySize characters and a NUL): each part with its blanks
// as "_", padded with "_" to its width.
void help_key(char* key, const char* program, const char* context, const char* item);
