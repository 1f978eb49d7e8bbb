// A fileblock in a private temporary folder, opened single-user, for the
// tests of indexes, the page cache and variable-length records.
#pragma once

#include "engine/btree_check.h"
#include "engine/coding.h"
#include "engine/fileblock_headers.h"
#include "engine/index_keys.h"
#include "engine/isam.h"
#include "engine/page_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

struct IndexShape {
    uint8_t keyLength = 10;
    bool duplicates = false;
};

class IndexFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (fb)
            CloseFileblock(fb);
        UnloadIsamEngine();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    void Make(const std::vector<IndexShape>& indexes, int32_t recordLength = 32, int32_t buffers = 200,
              uint8_t networkType = 0)
    {
        std::string pattern = folderRoot + "/stirpex-index-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        name = folder + "/set";
        ASSERT_EQ(InitIsamEngine(networkType, buffers), buffers);
        shapes = indexes;
        IsamIndDescr description{};
        for (size_t k = 0; k < indexes.size(); ++k)
            description[k] = {indexes[k].keyLength, static_cast<uint8_t>(indexes[k].duplicates ? 1 : 0)};
        CreateFileblock(name, recordLength, static_cast<int>(indexes.size()), description);
        ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
        Open();
    }

    // Gives every index of the new fileblock another number of items per
    // page (files of other makers may hold 2 to 62), before any page exists.
    void SetItemsPerPage(uint16_t items)
    {
        Close();
        std::vector<uint8_t> row;
        for (const IndexShape& shape : shapes) {
            KeyDescriptor d;
            d.size = 6 + items * (shape.keyLength + 9);
            d.itemsPerPage = items;
            d.allowDuplicates = shape.duplicates ? 1 : 0;
            const size_t offset = row.size();
            row.resize(offset + static_cast<size_t>(d.size), 0);
            EncodeIndexHeader(d, row.data() + offset);
        }
        WriteFileBytes("IX", 0, row);
        std::filesystem::resize_file(FilePath("IX"), row.size());
        Open();
    }

    void Open()
    {
        OpenFileblock(fb, name, false, false, false, false);
        ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    }

    void Close()
    {
        CloseFileblock(fb);
        ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    }

    void Reopen()
    {
        Close();
        Open();
    }

    void Add(int index, int32_t reference, const std::string& key)
    {
        AddKey(fb, index, reference, key);
        ASSERT_TRUE(IsamOkFlag) << "add " << key << ": " << IsamErrorCode;
    }

    void Delete(int index, int32_t reference, const std::string& key)
    {
        DeleteKey(fb, index, reference, key);
        ASSERT_TRUE(IsamOkFlag) << "delete " << key << ": " << IsamErrorCode;
    }

    void ExpectSound(int index) { EXPECT_EQ(CheckIndexInvariants(*fb, index), ""); }

    std::string FilePath(const char* extension) const { return name + "." + extension; }

    std::vector<uint8_t> ReadFileBytes(const char* extension, int64_t position, size_t count) const
    {
        std::ifstream in(FilePath(extension), std::ios::binary);
        in.seekg(position);
        std::vector<uint8_t> bytes(count);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
        EXPECT_TRUE(in.good()) << "reading " << FilePath(extension) << " at " << position;
        return bytes;
    }

    // A change behind the engine's back, as only damage makes one: the open
    // fileblock forgets the data sections it holds, as a new open would.
    void WriteFileBytes(const char* extension, int64_t position, const std::vector<uint8_t>& bytes) const
    {
        std::fstream out(FilePath(extension), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(position);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
        if (fb && std::string_view(extension) == "DAT")
            fb->sections.Drop();
    }

    // The page as stored in the index file, after writing what the cache holds.
    std::vector<uint8_t> StoredPage(int index, int32_t page)
    {
        EXPECT_TRUE(FlushFileblockAndHeaders(*fb, false));
        return ReadFileBytes("IX", fb->PagePosition(index, page), static_cast<size_t>(fb->keys[index].size));
    }

    std::vector<IndexShape> shapes;
    std::string folderRoot = "/tmp";
    std::string folder;
    std::string name;
    Fileblock* fb = nullptr;
};

// Names the instances of a parameterized test after their case's `name`.
struct NameOfCase {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

struct TestItem {
    int32_t reference = 0;
    int32_t child = 0;
    std::string key;
};

// A page as the index file holds it: 62 items of key length + 9 bytes,
// zeros after the last item.
inline std::vector<uint8_t> PackedPage(int keyLength, int32_t p0, const std::vector<TestItem>& items)
{
    const size_t stride = static_cast<size_t>(keyLength) + 9;
    std::vector<uint8_t> bytes(6 + 62 * stride, 0);
    EncodeFixed16(bytes.data(), static_cast<uint16_t>(items.size()));
    EncodeFixed32(bytes.data() + 2, static_cast<uint32_t>(p0));
    for (size_t i = 0; i < items.size(); ++i) {
        uint8_t* item = bytes.data() + 6 + i * stride;
        EncodeFixed32(item, static_cast<uint32_t>(items[i].reference));
        EncodeFixed32(item + 4, static_cast<uint32_t>(items[i].child));
        item[8] = static_cast<uint8_t>(items[i].key.size());
        std::copy(items[i].key.begin(), items[i].key.end(), item + 9);
    }
    return bytes;
}

inline std::vector<uint8_t> Int32Bytes(int32_t value)
{
    std::vector<uint8_t> bytes(4);
    EncodeFixed32(bytes.data(), static_cast<uint32_t>(value));
    return bytes;
}
