#include "history/sqlite_on_demand.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

// Hidden: the definitions below stand in for the library inside this
// executable only, and must never be seen by a library loaded later.
#pragma GCC visibility push(hidden)
#include <sqlite3.h>

namespace vocamira::history {
namespace {

// The name of the library the package depends on (libsqlite3-0), and the
// oldest version the history is written for (it drops columns when it
// steps a store up, which SQLite can since 3.35), which has every function
// below.
constexpr const char* kLibrary = "libsqlite3.so.0";
constexpr int kOldestVersion = 3035000;

void* gLibrary = nullptr;

int VersionOf(void* library) {
  auto version = reinterpret_cast<int (*)()>(dlsym(library, "sqlite3_libversion_number"));
  return version != nullptr ? version() : 0;
}

void* Find(const char* name) {
  if (gLibrary == nullptr) {
    std::fprintf(stderr, "vocamira: %s called before %s was loaded\n", name, kLibrary);
    std::abort();
  }
  void* found = dlsym(gLibrary, name);
  if (found == nullptr) {
    std::fprintf(stderr, "vocamira: %s has no %s\n", kLibrary, name);
    std::abort();
  }
  return found;
}

}  // namespace

// The library's own function of that name, of the type of the stand-in
// `standIn` (which is only there to give that type), looked up at its first
// call.
template <auto standIn>
auto Loaded(const char* name) {
  static const auto function = reinterpret_cast<decltype(standIn)>(Find(name));
  return function;
}

std::string LoadSqlite() {
  if (gLibrary != nullptr) return "";
  // RTLD_LOCAL: no library loaded later binds to its names.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    return std::string("the SQLite library cannot be loaded (") + (reason ? reason : kLibrary) +
           ")";
  }
  if (int version = VersionOf(library); version < kOldestVersion) {
    dlclose(library);
    return "the SQLite library is too old (" + std::to_string(version / 1000000) + "." +
           std::to_string(version / 1000 % 1000) + "; 3.35 or newer is needed)";
  }
  gLibrary = library;
  return "";
}

}  // namespace vocamira::history

using vocamira::history::Loaded;

extern "C" {

int sqlite3_open_v2(const char* file, sqlite3** db, int flags, const char* vfs) {
  return Loaded<&sqlite3_open_v2>("sqlite3_open_v2")(file, db, flags, vfs);
}
int sqlite3_close(sqlite3* db) {
  return Loaded<&sqlite3_close>("sqlite3_close")(db);
}
const char* sqlite3_errstr(int result) {
  return Loaded<&sqlite3_errstr>("sqlite3_errstr")(result);
}
int sqlite3_system_errno(sqlite3* db) {
  return Loaded<&sqlite3_system_errno>("sqlite3_system_errno")(db);
}
int sqlite3_extended_result_codes(sqlite3* db, int on) {
  return Loaded<&sqlite3_extended_result_codes>("sqlite3_extended_result_codes")(db, on);
}
int sqlite3_busy_timeout(sqlite3* db, int ms) {
  return Loaded<&sqlite3_busy_timeout>("sqlite3_busy_timeout")(db, ms);
}
int sqlite3_sleep(int ms) {
  return Loaded<&sqlite3_sleep>("sqlite3_sleep")(ms);
}
int sqlite3_exec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**),
                 void* argument, char** error) {
  return Loaded<&sqlite3_exec>("sqlite3_exec")(db, sql, callback, argument, error);
}
// The options the history sets take an int and an int* (or null).
int sqlite3_db_config(sqlite3* db, int option, ...) {
  std::va_list rest;
  va_start(rest, option);
  int value = va_arg(rest, int);
  int* result = va_arg(rest, int*);
  va_end(rest);
  return Loaded<&sqlite3_db_config>("sqlite3_db_config")(db, option, value, result);
}
int sqlite3_file_control(sqlite3* db, const char* name, int option, void* argument) {
  return Loaded<&sqlite3_file_control>("sqlite3_file_control")(db, name, option, argument);
}
int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement,
                       const char** tail) {
  return Loaded<&sqlite3_prepare_v2>("sqlite3_prepare_v2")(db, sql, bytes, statement, tail);
}
int sqlite3_step(sqlite3_stmt* statement) {
  return Loaded<&sqlite3_step>("sqlite3_step")(statement);
}
int sqlite3_reset(sqlite3_stmt* statement) {
  return Loaded<&sqlite3_reset>("sqlite3_reset")(statement);
}
int sqlite3_finalize(sqlite3_stmt* statement) {
  return Loaded<&sqlite3_finalize>("sqlite3_finalize")(statement);
}
int sqlite3_clear_bindings(sqlite3_stmt* statement) {
  return Loaded<&sqlite3_clear_bindings>("sqlite3_clear_bindings")(statement);
}
int sqlite3_bind_int(sqlite3_stmt* statement, int index, int value) {
  return Loaded<&sqlite3_bind_int>("sqlite3_bind_int")(statement, index, value);
}
int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
  return Loaded<&sqlite3_bind_int64>("sqlite3_bind_int64")(statement, index, value);
}
int sqlite3_bind_double(sqlite3_stmt* statement, int index, double value) {
  return Loaded<&sqlite3_bind_double>("sqlite3_bind_double")(statement, index, value);
}
int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int bytes,
                      void (*destructor)(void*)) {
  return Loaded<&sqlite3_bind_text>("sqlite3_bind_text")(statement, index, text, bytes, destructor);
}
int sqlite3_bind_null(sqlite3_stmt* statement, int index) {
  return Loaded<&sqlite3_bind_null>("sqlite3_bind_null")(statement, index);
}
int sqlite3_column_int(sqlite3_stmt* statement, int column) {
  return Loaded<&sqlite3_column_int>("sqlite3_column_int")(statement, column);
}
sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
  return Loaded<&sqlite3_column_int64>("sqlite3_column_int64")(statement, column);
}
double sqlite3_column_double(sqlite3_stmt* statement, int column) {
  return Loaded<&sqlite3_column_double>("sqlite3_column_double")(statement, column);
}
const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
  return Loaded<&sqlite3_column_text>("sqlite3_column_text")(statement, column);
}
int sqlite3_column_type(sqlite3_stmt* statement, int column) {
  return Loaded<&sqlite3_column_type>("sqlite3_column_type")(statement, column);
}
sqlite3_int64 sqlite3_last_insert_rowid(sqlite3* db) {
  return Loaded<&sqlite3_last_insert_rowid>("sqlite3_last_insert_rowid")(db);
}

}  // extern "C"

#pragma GCC visibility pop
