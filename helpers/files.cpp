#include "helpers/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace plugin {

namespace {

// Writes all of `text` to `fd`, going on after short writes and interrupted calls. On false, errno
// says why (ENOSPC for a write that took nothing).
bool writeAll(int fd, const std::string& text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int readAll(int fd, std::string& text) {
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
}

bool pathExists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

bool isFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

Result<std::string> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error::fromErrno("cannot open " + path, errno);
  std::string text;
  int err = readAll(fd, text);
  ::close(fd);
  if (err != 0) return Error::fromErrno("cannot read " + path, err);
  return text;
}

Result<void> appendToFile(const std::string& path, const std::string& text) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Error::fromErrno("cannot open " + path, errno);
  bool written = writeAll(fd, text);
  int err = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    err = errno;
  }
  if (!written) return Error::fromErrno("cannot write " + path, err);
  return {};
}

namespace {

// `flush` (fsync or syncfs) on `path` opened read-only; `failure` names what did not reach the
// disk.
Result<void> flushOpened(const std::string& path, int (*flush)(int), const std::string& failure) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Error::fromErrno("cannot open " + path, errno);
  int flushed = flush(fd);
  int err = errno;
  ::close(fd);
  if (flushed != 0) return Error::fromErrno(failure, err);
  return {};
}

}  // namespace

Result<void> syncPath(const std::string& path) {
  return flushOpened(path, ::fsync, "cannot sync " + path);
}

Result<void> syncFileSystem(const std::string& path) {
  return flushOpened(path, ::syncfs, "cannot flush the file system of " + path);
}

namespace {

// `text` written to a temporary file beside `path` with `mode`, synced and renamed over `path`,
// and the folder synced so that the rename survives a power cut.
Result<void> writeReplacing(const std::string& path, const std::string& text, mode_t mode) {
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Error::fromErrno("cannot create a temporary file beside " + path, errno);

  auto fail = [&](const std::string& what) -> Result<void> {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Error::fromErrno(what + " " + temp, err);
  };
  if (!writeAll(fd, text)) return fail("cannot write");
  if (::fchmod(fd, mode) != 0) return fail("cannot set the mode of");
  if (::fsync(fd) != 0) return fail("cannot sync");
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Error::fromErrno("cannot write " + temp, err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    return Error::fromErrno("cannot rename " + temp + " to " + path, err);
  }
  // The rename itself reaches the disk with the folder; the file is in place either way.
  size_t slash = path.rfind('/');
  (void)syncPath(slash == std::string::npos ? "." : path.substr(0, slash + 1));
  return {};
}

// The mode of `path` without its file type; `otherwise` when it cannot be read.
mode_t modeOf(const std::string& path, mode_t otherwise) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : otherwise;
}

}  // namespace

Result<void> replaceFile(const std::string& path, const std::string& text) {
  return writeReplacing(path, text, modeOf(path, 0644));
}

Result<void> copyFile(const std::string& from, const std::string& to) {
  auto text = readFile(from);
  if (!text) return text.error();
  return writeReplacing(to, text.value(), modeOf(from, 0600));
}

}  // namespace plugin
