// A read-only folder for SQLite, whoever runs the tests (root included): a
// file-system layer wrapped around SQLite's default one and made the
// default while the object lives. Inside the given folder it creates no file
// (SQLITE_CANTOPEN, as the system layer answers when it may not create one),
// opens existing files read-only (as the system layer falls back to when it
// may not write them) and deletes nothing. Elsewhere it changes nothing.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "platform/Paths.h"
#include "platform/Text.h"

namespace tbx::test {

class ReadOnlyFolderVfs {
 public:
  explicit ReadOnlyFolderVfs(const std::wstring& folder) {
    if (s_active != nullptr) throw std::logic_error("one read-only folder at a time");
    m_real = sqlite3_vfs_find(nullptr);
    if (m_real == nullptr) throw std::runtime_error("no default SQLite file-system layer");
    m_folder = FullPath(platform::ToUtf8(platform::JoinPath(folder, {L"probe"})));
    m_folder.resize(m_folder.size() - 5);  // the folder and its separator, as SQLite spells it
    m_vfs = *m_real;  // pAppData stays the real layer's, which its own methods need
    m_vfs.pNext = nullptr;
    m_vfs.zName = "tbx-read-only-folder";
    m_vfs.xOpen = &Open;
    m_vfs.xDelete = &Delete;
    s_active = this;
    if (sqlite3_vfs_register(&m_vfs, 1) != SQLITE_OK) {
      s_active = nullptr;
      throw std::runtime_error("cannot register the read-only folder layer");
    }
  }
  ~ReadOnlyFolderVfs() {
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(m_real, 1);
    s_active = nullptr;
  }
  ReadOnlyFolderVfs(const ReadOnlyFolderVfs&) = delete;
  ReadOnlyFolderVfs& operator=(const ReadOnlyFolderVfs&) = delete;

 private:
  std::string FullPath(const std::string& path) const {
    std::string out(static_cast<std::size_t>(m_real->mxPathname) + 1, '\0');
    if (m_real->xFullPathname(m_real, path.c_str(), m_real->mxPathname + 1, out.data()) != SQLITE_OK) {
      throw std::runtime_error("cannot spell the read-only folder as SQLite does");
    }
    out.resize(out.find('\0'));
    return out;
  }

  static bool Inside(const char* name) {
    if (name == nullptr) return false;
    const std::string& folder = s_active->m_folder;
    const std::string path(name);
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
  }

  static bool Exists(const char* name) {
    int exists = 0;
    sqlite3_vfs* real = s_active->m_real;
    return real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists != 0;
  }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* real = s_active->m_real;
    if (Inside(name)) {
      if (!Exists(name)) {
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
      }
      if ((flags & SQLITE_OPEN_READWRITE) != 0) {
        flags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE);
        flags |= SQLITE_OPEN_READONLY;
      }
    }
    return real->xOpen(real, name, file, flags, outFlags);
  }

  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (Inside(name)) return SQLITE_IOERR_DELETE;
    sqlite3_vfs* real = s_active->m_real;
    return real->xDelete(real, name, syncDir);
  }

  static inline ReadOnlyFolderVfs* s_active = nullptr;
  sqlite3_vfs* m_real = nullptr;
  sqlite3_vfs m_vfs{};
  std::string m_folder;
};

}  // namespace tbx::test
