// Opening a file for writing under a relative name inside a folder, so that nothing outside the
// folder can be written through it: no symbolic link is followed (not the file, not any folder on
// the way), no ".." or absolute name is taken, and a file with other hard links is not replaced.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Returns a close-on-exec descriptor of the file, created or emptied, or -1 with *error set.
// `folder` is a descriptor of the folder (AT_FDCWD for the working folder). Folders on the way
// must exist already.
int OpenForWritingInside(int folder, std::string_view relative, std::string* error);

// Writes all bytes to the descriptor and closes it; false with *error set.
bool WriteAllAndClose(int fd, const void* data, size_t size, std::string* error);

// Every file of the game is opened close-on-exec, so the browser the game starts (or anything
// else it runs) inherits none of them. These read or write a whole file that way.
bool ReadWholeFile(const std::string& path, std::string* out);
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace engine
