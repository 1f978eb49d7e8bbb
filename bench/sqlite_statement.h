// SQLite for the benchmarks: every failure throws, and a prepared statement
// is finalized with its owner.
#pragma once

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

// SQLite's page cache: as much as the engine's index cache held when it had
// 200 buffers of 3,052 bytes, its least ever, so that SQLite never has more
// memory than the engine and runs the same in every comparison.
constexpr int kEngineCacheKiB = 200 * 3052 / 1024;

// Gives the schema ("main" or an attached one) the engine's cache size and
// prints the settings that decide SQLite's speed.
inline void SetUpBenchSchema(sqlite3* db, const std::string& schema)
{
    Exec(db, ("PRAGMA " + schema + ".cache_size=-" + std::to_string(kEngineCacheKiB)).c_str());
    const auto setting = [&](const char* pragma) {
        Statement read(db, ("PRAGMA " + schema + "." + pragma).c_str());
        read.Step();
        return read.Text(0);
    };
    std::printf("SQLite %s, %s: journal_mode=%s synchronous=%s cache_size=%s (negative: KiB) page_size=%s\n",
                sqlite3_libversion(), schema.c_str(), setting("journal_mode").c_str(), setting("synchronous").c_str(),
                setting("cache_size").c_str(), setting("page_size").c_str());
}

// Every SQLite side of the benchmarks opens its database here.
inline sqlite3* OpenBenchSqlite(const std::string& path)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    SetUpBenchSchema(db, "main");
    return db;
}

// An attached database has a cache of its own, given the same size.
inline void AttachBenchSqlite(sqlite3* db, const std::string& path, const std::string& schema)
{
    Exec(db, ("ATTACH DATABASE '" + path + "' AS " + schema).c_str());
    SetUpBenchSchema(db, schema);
}
