// Opening a file of the game directory that must be an ordinary file: the saved games and their
// index. A symbolic link at the name is read through, but a FIFO, a device or a directory there
// (or behind the link) is neither waited on nor read, so a name that leads to anything else reads
// as no file at all.
#pragma once

// A descriptor for reading `name` when it is (or links to) a regular file (close it with ::close);
// -1 when it is missing, anything but a regular file, or cannot be opened.
int open_regular(const char* name);

// Whether `name` is a regular file that can be opened for reading.
bool regular_file_present(const char* name);
