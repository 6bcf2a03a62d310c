#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::optional<std::string> text = ReadTextFile(file);
  if (!text) {
    error = "cannot open " + file.string();
    return false;
  }
  try {
    out = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    // Not only syntax errors: a number beyond the range of a double is an out_of_range.
    error = file.string() + ": malformed JSON: " + e.what();
    return false;
  }
  return true;
}

bool WriteTextFileWhole(const std::filesystem::path& file, std::string_view text, std::string& error) {
  // One name per process, so two processes on one folder never write into each other's.
  std::filesystem::path tmp = file;
  tmp += ".tmp-" + std::to_string(::getpid());
  auto fail = [&](const std::string& what, int err) {
    error = what + ": " + std::strerror(err);
    ::unlink(tmp.c_str());
    return false;
  };
  // A leftover of a process that died mid-write (the same pid again) is not ours to follow.
  ::unlink(tmp.c_str());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot create " + tmp.string() + ": " + std::strerror(errno);
    return false;
  }
  // Written and flushed through the file descriptor: a stream's buffer would meet a full
  // disk only when it is closed, where nobody looks at the error any more.
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return fail("cannot write " + tmp.string(), err);
    }
    done += size_t(n);
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("cannot flush " + tmp.string(), err);
  }
  if (::close(fd) != 0) return fail("cannot close " + tmp.string(), errno);
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) return fail("cannot rename " + tmp.string() + " to " + file.string(), ec.value());
  // The rename itself is on the disk once the folder is flushed; a folder that cannot be
  // flushed still holds the new file, so this step is best effort.
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
