// Opening a file of the game directory that must be an ordinary file: the saved games and their
// index. A symbolic link at the name is read through, but a FIFO, a device or a directory there
// (or behind the link) is neither waited on nor read, so a name that leads to anything else reads
// as no file at all. A name that could not be looked at or opened (an error of the disk, of
// memory, of permissions) is told apart from a missing one: it says nothing of what is there.
#pragma once

// What is at a name: a regular file (or a link to one); nothing (or a link that leads nowhere);
// anything else (a FIFO, a device, a directory, a link that loops); or what could not be looked at
// or opened.
enum class RegularFile { File, Missing, Other, Unreadable };

// A descriptor for reading `name` when it is (or links to) a regular file (close it with ::close);
// -1 otherwise, with `found`, when given, saying what is there.
int open_regular(const char* name, RegularFile* found = nullptr);

// What is at `name`, opened for reading to tell (and closed again at once).
RegularFile regular_file_at(const char* name);
