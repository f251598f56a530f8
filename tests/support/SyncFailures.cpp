// A library put in front of a program (LD_PRELOAD) that makes chosen calls of
// sync_file_range, fsync and fdatasync fail with EIO, as a failing disk does, without
// writing anything to the disk for them. Only calls on a descriptor whose path holds
// ONDRELO_SYNC_FAIL_UNDER count; ONDRELO_SYNC_FAIL names the failing ones as
// "<call>:<n>" (the n-th counted call of that kind, from 1), several joined with ",".
// ONDRELO_SYNC_FAIL_RECORD names a file that gets a line per failed call ("failed <call>
// <path> <digest>", the digest the FNV-1a 64 of the file's bytes in hex, "-" for a
// folder) and, when the process ends, the counts ("calls <call> <count>"). No Qt here:
// it runs in front of everything.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
enum Call { kSyncFileRange, kFsync, kFdatasync, kCalls };
const char* const kNames[kCalls] = {"sync_file_range", "fsync", "fdatasync"};

std::atomic<long> g_counts[kCalls];
std::mutex g_recordLock;

const char* Under() {
    static const char* under = std::getenv("ONDRELO_SYNC_FAIL_UNDER");
    return under;
}

std::string PathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

void Record(const std::string& line) {
    const char* file = std::getenv("ONDRELO_SYNC_FAIL_RECORD");
    if (!file || !*file) return;
    const std::lock_guard<std::mutex> hold(g_recordLock);
    const int out = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return;
    const std::string text = line + "\n";
    (void)!::write(out, text.data(), text.size());
    ::close(out);
}

// Whether the n-th call of this kind is among the failing ones.
bool Chosen(Call call, long n) {
    const char* chosen = std::getenv("ONDRELO_SYNC_FAIL");
    if (!chosen) return false;
    const std::string list = std::string(",") + chosen + ",";
    const std::string wanted = std::string(",") + kNames[call] + ":" + std::to_string(n) + ",";
    return list.find(wanted) != std::string::npos;
}

// True when this call is to fail (and it is recorded).
bool Fails(Call call, int fd) {
    const char* under = Under();
    if (!under || !*under) return false;
    const std::string path = PathOf(fd);
    if (path.find(under) == std::string::npos) return false;
    const long n = ++g_counts[call];
    if (!Chosen(call, n)) return false;
    std::string digest = "-";
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        unsigned long long hash = 14695981039346656037ULL;
        unsigned char bytes[65536];
        off_t at = 0;
        for (ssize_t got; (got = ::pread(fd, bytes, sizeof bytes, at)) > 0; at += got)
            for (ssize_t i = 0; i < got; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", hash);
        digest = hex;
    }
    Record(std::string("failed ") + kNames[call] + " " + path + " " + digest);
    return true;
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

struct CountsAtExit {
    ~CountsAtExit() {
        if (!Under() || !*Under()) return;
        for (int call = 0; call < kCalls; ++call)
            Record(std::string("calls ") + kNames[call] + " " + std::to_string(g_counts[call].load()));
    }
} g_countsAtExit;
}  // namespace

extern "C" {
int sync_file_range(int fd, off64_t offset, off64_t bytes, unsigned int flags) {
    static const auto real = Real<int (*)(int, off64_t, off64_t, unsigned int)>("sync_file_range");
    if (Fails(kSyncFileRange, fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, offset, bytes, flags);
}

int fsync(int fd) {
    static const auto real = Real<int (*)(int)>("fsync");
    if (Fails(kFsync, fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

int fdatasync(int fd) {
    static const auto real = Real<int (*)(int)>("fdatasync");
    if (Fails(kFdatasync, fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}
}
