// Named mutexes as lock files held with flock.
#include "platform/win_instance.h"
#include "platform/win_registry.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The object behind a mutex HANDLE. Only a handle from CreateMutex that won the lock has `holds`
// set; the others just keep the file open.
struct MutexHandle {
    int fd = -1;   // the open lock file (held when holds)
    bool holds = false;
};

// The live handles. A HANDLE from a caller is looked up here before it is dereferenced.
std::set<MutexHandle*>& Handles() {
    static std::set<MutexHandle*> handles;
    return handles;
}

thread_local DWORD g_last_error = 0;

// Slashes and backslashes become '_' so that the name stays one file in the folder: "Local\App"
// turns into "Local_App". A non-empty instance key is appended, giving each key its own set of
// mutexes.
std::string LockPath(const char* name) {
    std::string folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && access(runtime, W_OK) == 0) folder = std::string(runtime) + "/";
    else folder = UserConfigFolder();
    std::string safe;
    for (const char* p = name; *p != '\0'; ++p) safe += (*p == '/' || *p == '\\') ? '_' : *p;
    const char* key = std::getenv("VELMORA_INSTANCE_KEY");
    if (key != nullptr && *key != '\0') {
        safe += '-';
        for (const char* p = key; *p != '\0'; ++p) safe += (*p == '/' || *p == '\\') ? '_' : *p;
    }
    return folder + "velmora-" + safe + ".lock";
}

// O_CLOEXEC keeps programs started later from inheriting the descriptor, which would hold the lock
// on after this process closed it.
int OpenLock(const char* name) { return open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }

} // namespace

DWORD GetLastError() { return g_last_error; }
void SetLastError(DWORD error) { g_last_error = error; }

// The mutex exists only while some process holds the lock. The file itself proves nothing, as it
// stays behind and is even created by this probe.
HANDLE OpenMutex(DWORD, BOOL, const char* name) {
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int fd = OpenLock(name);
    if (fd < 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Nobody holds it: there is no such mutex.
        flock(fd, LOCK_UN);
        close(fd);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    auto* h = new MutexHandle{fd, false};
    Handles().insert(h);
    SetLastError(ERROR_SUCCESS);
    return h;
}

// A handle comes back whether or not the lock was won; GetLastError tells the first owner from a
// later one.
HANDLE CreateMutex(void*, BOOL, const char* name) {
    if (name == nullptr || *name == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int fd = OpenLock(name);
    if (fd < 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    auto* h = new MutexHandle{fd, false};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        h->holds = true;
        SetLastError(ERROR_SUCCESS);
    } else {
        SetLastError(ERROR_ALREADY_EXISTS);
    }
    Handles().insert(h);
    return h;
}

BOOL ReleaseMutex(HANDLE mutex) { return Handles().count(static_cast<MutexHandle*>(mutex)) != 0 ? TRUE : FALSE; }

// The lock lasts until here. Erasing first makes a second close of the same handle return FALSE
// instead of freeing it twice.
BOOL CloseHandle(HANDLE handle) {
    auto* h = static_cast<MutexHandle*>(handle);
    if (Handles().erase(h) == 0) return FALSE;
    if (h->holds) flock(h->fd, LOCK_UN);
    close(h->fd);
    delete h;
    return TRUE;
}
