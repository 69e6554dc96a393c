// The progress store in the browser: the page mounts IndexedDB (IDBFS) where the store lives and
// copies it there after every write SQLite makes durable. SQLite syncs the files at every commit,
// so a VFS over the default one that asks for a copy at each sync makes "committed" mean "on
// its way to IndexedDB" without any change to the store. The page also copies on visibilitychange
// and pagehide (web/shell.html).
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

#include "engine/log/Log.h"
#include "engine/platform/WebPlatform.h"

namespace engine::web {

namespace {

sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gSyncing;

struct SyncFile {
  sqlite3_file base;  // first: SQLite sees this struct as a sqlite3_file
  sqlite3_io_methods methods;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<SyncFile*>(f)->real; }

int Sync(sqlite3_file* f, int flags) {
  int rc = Real(f)->pMethods->xSync(Real(f), flags);
  if (rc == SQLITE_OK) RequestStoreSync();
  return rc;
}

int Close(sqlite3_file* f) {
  SyncFile* s = reinterpret_cast<SyncFile*>(f);
  int rc = s->real->pMethods ? s->real->pMethods->xClose(s->real) : SQLITE_OK;
  sqlite3_free(s->real);
  RequestStoreSync();  // a closed store (a replaced damaged one) is worth keeping as it is
  return rc;
}

// Every other method goes straight to the real file.
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); }
int FileSize(sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
  return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  SyncFile* s = reinterpret_cast<SyncFile*>(file);
  std::memset(s, 0, sizeof *s);
  s->real = static_cast<sqlite3_file*>(sqlite3_malloc(gBase->szOsFile));
  if (!s->real) return SQLITE_NOMEM;
  std::memset(s->real, 0, static_cast<size_t>(gBase->szOsFile));
  int rc = gBase->xOpen(gBase, name, s->real, flags, outFlags);
  if (rc != SQLITE_OK || !s->real->pMethods) {
    sqlite3_free(s->real);
    s->real = nullptr;
    return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
  }
  const sqlite3_io_methods* r = s->real->pMethods;
  s->methods = sqlite3_io_methods{r->iVersion, &Close, &Read, &Write, &Truncate, &Sync, &FileSize, &Lock,
                                  &Unlock, &CheckReservedLock, &FileControl, &SectorSize,
                                  &DeviceCharacteristics, r->xShmMap ? &ShmMap : nullptr,
                                  r->xShmLock ? &ShmLock : nullptr, r->xShmBarrier ? &ShmBarrier : nullptr,
                                  r->xShmUnmap ? &ShmUnmap : nullptr, r->xFetch ? &Fetch : nullptr,
                                  r->xUnfetch ? &Unfetch : nullptr};
  s->base.pMethods = &s->methods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  int rc = gBase->xDelete(gBase, name, syncDir);
  RequestStoreSync();
  return rc;
}

// Before main: the store opens its files through this VFS from the first one on.
struct Install {
  Install() {
    gBase = sqlite3_vfs_find(nullptr);
    if (!gBase) return;
    gSyncing = *gBase;
    gSyncing.zName = "ironshift-idb";
    gSyncing.szOsFile = static_cast<int>(sizeof(SyncFile));
    gSyncing.xOpen = &Open;
    gSyncing.xDelete = &Delete;
    sqlite3_vfs_register(&gSyncing, 1);
  }
} gInstall;

}  // namespace

void RequestStoreSync() {
  EM_ASM({
    if (Module.ironshiftSyncStore) Module.ironshiftSyncStore();
  });
}

std::string StoreProblem() {
  const int bytes = EM_ASM_INT({
    var p = Module.storeProblem;
    return p ? lengthBytesUTF8(String(p)) + 1 : 0;
  });
  if (bytes <= 1) return {};
  std::string text(static_cast<size_t>(bytes), '\0');
  EM_ASM({ stringToUTF8(String(Module.storeProblem), $0, $1); }, text.data(), bytes);
  text.resize(std::strlen(text.c_str()));
  return text;
}

bool OpenInNewTab(const std::string& url) {
  // A tap a moment ago lets the tab open now; a popup blocker that still says no gets the
  // address opened at the next tap (the page keeps it).
  int opened = EM_ASM_INT(
      {
        var url = UTF8ToString($0);
        if (Module.ironshiftOpen) return Module.ironshiftOpen(url) ? 1 : 0;
        var w = window.open(url, '_blank', 'noopener');
        return w ? 1 : 0;
      },
      url.c_str());
  if (!opened) log::Info("OpenURL: ", url, " opens at the next tap (the browser held the new tab back)");
  return true;
}

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
