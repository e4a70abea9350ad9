#pragma once
// Reading and writing the files the plugin keeps: logs are appended directly (the bytes as they
// are, no shell), files the user cares about are replaced whole through a temporary file.

#include <string>

#include "frontend/Result.h"

namespace plugin {

// The operating system's tests, following symbolic links.
bool pathExists(const std::string& path);
bool isFolder(const std::string& path);
bool isFile(const std::string& path);  // a regular file

Result<std::string> readFile(const std::string& path);
// Appends what `fd` gives up to its end to `text`, going on after interrupted calls. Returns 0, or
// the errno of the read that failed (what was read before it stays in `text`).
int readAll(int fd, std::string& text);
// Appends `text` as it is; fails when the file cannot be opened or written.
Result<void> appendToFile(const std::string& path, const std::string& text);
// Writes `text` to a temporary file beside `path`, syncs it, renames it over `path` and syncs the
// folder, keeping the old file's mode; a failure leaves the old file whole.
Result<void> replaceFile(const std::string& path, const std::string& text);
// Puts a file's data, or a folder's entries (the names renamed into it), on disk: fsync of `path`
// opened read-only. Fails when it cannot be opened or synced.
Result<void> syncPath(const std::string& path);
// Puts everything written to the file system that holds `path` on disk: syncfs of `path` opened
// read-only. Unlike a plain sync it tells a write that failed: it fails when `path` cannot be
// opened, or when the file system reports that data written to it since the last such call did
// not reach the disk.
Result<void> syncFileSystem(const std::string& path);
// Copies `from` over `to` in the same way, with `from`'s mode (a private file gets a private copy,
// whatever mode an older copy had).
Result<void> copyFile(const std::string& from, const std::string& to);

}  // namespace plugin
