// SQLite for the benchmarks: every failure throws, and a prepared statement
// is finalized with its owner.
#pragma once

#include "engine/page_buffer.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

inline void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

inline void Exec(sqlite3* db, const char* sql)
{
    Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db);
}

// Bound texts and blobs must outlive the step that reads them.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db)
    {
        Check(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr), db);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int column, int64_t value)
    {
        sqlite3_bind_int64(statement_, column, value);
        return *this;
    }
    Statement& Bind(int column, const std::string& text)
    {
        sqlite3_bind_text(statement_, column, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& Bind(int column, const void* bytes, size_t size)
    {
        sqlite3_bind_blob(statement_, column, bytes, static_cast<int>(size), SQLITE_STATIC);
        return *this;
    }
    bool Step()
    {
        const int rc = sqlite3_step(statement_);
        Check(rc, db_);
        return rc == SQLITE_ROW;
    }
    void Reset() { sqlite3_reset(statement_); }
    int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }
    std::string Blob(int column)
    {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement_, column))) : "";
    }
    const void* BlobBytes(int column) { return sqlite3_column_blob(statement_, column); }
    int Columns() { return sqlite3_column_count(statement_); }

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The engine caches index pages in 200 buffers of kPageBufferSize bytes;
// SQLite gets a page cache of the same size, so neither side wins by memory.
constexpr int kEngineCacheKiB = 200 * kPageBufferSize / 1024;

// Opens the database with the engine's cache size and prints the settings
// that decide SQLite's speed.
inline sqlite3* OpenBenchSqlite(const std::string& path)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    Exec(db, ("PRAGMA cache_size=-" + std::to_string(kEngineCacheKiB)).c_str());
    const auto setting = [db](const char* pragma) {
        Statement read(db, pragma);
        read.Step();
        return read.Text(0);
    };
    std::printf("SQLite %s: journal_mode=%s synchronous=%s cache_size=%s (negative: KiB) page_size=%s\n",
                sqlite3_libversion(), setting("PRAGMA journal_mode").c_str(), setting("PRAGMA synchronous").c_str(),
                setting("PRAGMA cache_size").c_str(), setting("PRAGMA page_size").c_str());
    return db;
}
