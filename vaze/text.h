// Fixed-width texts (blank fill, centring), argument lists with parentheses, search and
// replace, and 16-bit word arrays. Every text is NUL-terminated; a buffer given with a width
// or max holds that many characters and a NUL.
#pragma once

#include <cstdint>

// Position of the first `ch` in the text, -1 when absent.
int txt_index(const char* text, char ch);
// The text up to its first delimiter, at most `max` characters; no delimiter: "" and 0.
int txt_copy_until(char* buffer, const char* text, const char* delimiters, int max);
// What stands between a leading "(" and its matching ")", nested pairs counted, looking at
// most `max` characters far; no match: "" and 0.
int txt_paren(char* buffer, const char* text, int max);
// The text before its first comma outside parentheses (within `max` characters); none: "" and 0.
int txt_arg(char* buffer, const char* text, int max);
// Removes every blank in place; the last character kept, 0 when none.
int txt_remove_blanks(char* text);
// The first character that is not a blank, tab, line feed or carriage return.
const char* txt_skip_ws(const char* text);
char* txt_skip_ws(char* text);
// Index 0..last of the first entry equal to the name, -1 when none.
int txt_find_name(const char* name, const char* const* names, int last);
// The text blank-filled to `width` on the right / left, or centred; cut to `width`.
char* txt_pad_right(char* buffer, const char* text, int width);
char* txt_pad_left(char* buffer, const char* text, int width);
char* txt_center(char* buffer, const char* text, int width);
// Copies the text into `output` (at most `max` characters) with every `from` replaced by `to`,
// left to right without rescanning; *count = replacements made whole. Result 1 when the output
// had to stop early, else 0. An empty `from`: 0, count 0, output untouched.
int txt_replace(const char* from, const char* to, const char* text, char* output, int max, int* count);

// Index of the first of n words that differs from the value, n when all are equal.
int words_scan(const void* words, int n, std::uint16_t value);
// The lowest clear bit, 16 when all are set.
int bit_first_zero(std::uint16_t value);
// Stores the value into n 16-bit words (little-endian, any alignment).
void words_fill(void* words, std::uint16_t value, int n);
