#pragma once
// An open file an answer sends after its head, straight from disk, so a large file never sits in
// memory whole. Owns the descriptor.
#include <sys/types.h>
#include <unistd.h>

namespace carrom::backend {

class FileBody {
  public:
    FileBody(int fd, off_t size) : fd_(fd), size_(size) {}
    ~FileBody() {
        if (fd_ >= 0) close(fd_);
    }
    FileBody(const FileBody&) = delete;
    FileBody& operator=(const FileBody&) = delete;

    int Fd() const { return fd_; }
    off_t Size() const { return size_; }

  private:
    int fd_;
    off_t size_;
};

}  // namespace carrom::backend
