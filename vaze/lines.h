// Line readers over text streams, as a DOS text-mode stream reads: a carriage return before a
// line feed is dropped and Ctrl-Z ends the file. A line is at most size - 1 characters with its
// line end (a longer one comes in pieces); the returned line has its line end removed. Each
// returns the buffer, or nullptr at the end of the file.
#pragma once

#include <cstdio>

char* ln_read(std::FILE* stream, char* buffer, int size);
char* ln_next_nonempty(std::FILE* stream, char* buffer, int size);
// Reads n lines and returns the last (the buffer untouched for n below 1).
char* ln_skip(std::FILE* stream, char* buffer, int size, int n);
char* ln_next_with(std::FILE* stream, char* buffer, int size, char first);
char* ln_next_without(std::FILE* stream, char* buffer, int size, char first);
// As ln_next_with; *count = lines read, the returned one included.
char* ln_next_with_count(std::FILE* stream, char* buffer, int size, char first, int* count);
