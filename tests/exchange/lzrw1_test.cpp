/*
 * Tests the file compressor through real files in a scratch folder. Pack and Unpack write the
 * input, set the file names and mode on one shared compressor, run it and compare the byte count
 * it returns with the file it wrote. On top of them the tests pin exact container bytes, round
 * trips around the block borders, the advice on a mode, the status lines and the error messages.
 * Containers start with four magic bytes and a four-byte size, lowest byte first; in the Fast
 * format, blocks with a two-byte length follow.
 */
#include "exchange/compression/lzrw1.h"
#include "exchange/compression/lzrw1_errors.h"
#include "tests/exchange/exchange_test_support.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace exchange_test;

class Lzrw1Test : public FolderTest {
protected:
    Lzrw1Test() : compressor_([this](const std::string& line) { statusLines_.push_back(line); }) {}

    // Compresses `input` with `mode` and returns the container's bytes.
    std::string Pack(const std::string& input, TCompressMode mode)
    {
        // The names "in" and "packed" are fixed, so each call replaces the files of the one
        // before. Callers may therefore drop the returned bytes and read "packed" later.
        Write("in", input);
        compressor_.InputFile = File("in");
        compressor_.OutputFile = File("packed");
        compressor_.CompressMode = mode;
        const uint64_t written = compressor_.Compress();
        const std::string packed = Read("packed");
        EXPECT_EQ(written, packed.size());
        return packed;
    }

    std::string Unpack(const std::string& container)
    {
        // The container is written back to "packed" even when it was just read from there, so
        // damaged or handmade bytes can take the same way.
        Write("packed", container);
        compressor_.InputFile = File("packed");
        compressor_.OutputFile = File("out");
        const uint32_t written = compressor_.Decompress();
        const std::string out = Read("out");
        EXPECT_EQ(written, out.size());
        return out;
    }

    // The message Decompress raises for `container`; the output must be gone.
    std::string DecompressError(const std::string& container)
    {
        Write("packed", container);
        compressor_.InputFile = File("packed");
        compressor_.OutputFile = File("out");
        std::string message = "no error";
        try {
            compressor_.Decompress();
        } catch (const ELzrw1Exception& error) {
            message = error.what();
        }
        // Checked after the exception was caught: a failed run must not leave a partly written
        // file that looks like a result.
        EXPECT_FALSE(Exists("out")) << message;
        return message;
    }

    Tlzrw1 compressor_;
    std::vector<std::string> statusLines_;
};

// The first eight bytes of a container, for the sizes a test wants to forge. The size goes out
// lowest byte first: 70001 is 0x00011171 and becomes 71 11 01 00.
std::string Header(const char* magic, uint32_t size)
{
    std::string header(magic, 4);
    for (int i = 0; i < 4; ++i)
        header += static_cast<char>(size >> (8 * i));
    return header;
}

TEST_F(Lzrw1Test, WritesTheKnownContainers)
{
    const std::string run20(20, 'A');
    const std::string random = RandomBytes(32768);
    // How the second container reads: 14 00 00 00 is the size 20, 07 00 the block length, 40 the
    // flag of a compressed block and 80 00 the control word, whose top bit marks the first item as
    // no literal. The item 00 00 04 41 is a run of 4 + 16 = 20 times 'A'. In the third, 00 1B is
    // offset 1 and length 11 + 3 = 14, which with the literal before it makes 15.
    const struct {
        const char* name;
        std::string input;
        TCompressMode mode;
        std::string container;
    } cases[] = {
        {"empty, fast", "", TCompressMode::Fast, "57 52 5A 4C 00 00 00 00 01 00 80"},
        {"20 equal bytes: one run item, count field 4", run20, TCompressMode::Fast,
         "57 52 5A 4C 14 00 00 00 07 00 40 80 00 00 00 04 41"},
        {"15 equal bytes: a literal and a copy of offset 1, length 14", std::string(15, 'A'), TCompressMode::Fast,
         "57 52 5A 4C 0F 00 00 00 06 00 40 40 00 41 00 1B"},
        {"empty, good: the header alone", "", TCompressMode::Good, "21 48 5A 4C 00 00 00 00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Pack(c.input, c.mode)), c.container) << c.name;
        EXPECT_EQ(Unpack(Read("packed")), c.input) << c.name;
    }

    // Random data is stored: flag 0x80 and length 32769, then the empty last block.
    const std::string packed = Pack(random, TCompressMode::Fast);
    // Header of 8, block length of 2, the flag with 32768 bytes of data, and 3 for the empty last
    // block. 32769 is 0x8001, hence the length bytes 01 80.
    ASSERT_EQ(packed.size(), 8u + 2 + 32769 + 3);
    EXPECT_EQ(Hex(packed.substr(8, 3)), "01 80 80");
    EXPECT_EQ(packed.substr(11, 32768), random);
    EXPECT_EQ(Hex(packed.substr(packed.size() - 3)), "01 00 80");
    EXPECT_EQ(Unpack(packed), random);
}

TEST_F(Lzrw1Test, WholeBlocksEndWithTheEmptyStoredBlock)
{
    // Exact multiples of the 32768-byte block, where no shorter block comes last that could mark
    // the end.
    for (size_t size : {32768u, 65536u, 98304u}) {
        const std::string packed = Pack(TextBytes(size), TCompressMode::Fast);
        EXPECT_EQ(Hex(packed.substr(packed.size() - 3)), "01 00 80") << size;
    }
}

TEST_F(Lzrw1Test, RoundTripsAreTheIdentity)
{
    // The sizes lie on both sides of the block border at 32768 and of 98304, where Advise begins
    // to sample, which matters for Auto. The size is also the seed, so the texts differ.
    for (size_t size : {0u, 1u, 32767u, 32768u, 32769u, 98303u, 98304u}) {
        const std::string input = TextBytes(size, static_cast<uint32_t>(size));
        for (TCompressMode mode : {TCompressMode::Fast, TCompressMode::Good, TCompressMode::Auto}) {
            Pack(input, mode);
            EXPECT_EQ(Unpack(Read("packed")), input) << size << " bytes, mode " << static_cast<int>(mode);
        }
    }
}

TEST_F(Lzrw1Test, RoundTripsLargeFiles)
{
    const struct {
        const char* name;
        std::string input;
    } large[] = {
        {"random", RandomBytes(2'000'000)},
        {"text", TextBytes(2'000'000)},
        {"repetitive", RepetitiveBytes(2'000'000)},
    };
    for (const auto& c : large) {
        for (TCompressMode mode : {TCompressMode::Fast, TCompressMode::Good}) {
            const std::string packed = Pack(c.input, mode);
            EXPECT_EQ(Unpack(packed), c.input) << c.name << ", mode " << static_cast<int>(mode);
            // Random bytes are stored and grow a little, so only the other two inputs have to come
            // out at less than half.
            if (std::string(c.name) != "random") {
                EXPECT_LT(packed.size(), c.input.size() / 2) << c.name;
            }
        }
    }
}

TEST_F(Lzrw1Test, AdvisesByTwoSamples)
{
    // Up to 98303 bytes: Good without sampling, and CompressMode follows.
    Write("in", RepetitiveBytes(98303));
    compressor_.InputFile = File("in");
    compressor_.CompressMode = TCompressMode::Fast;
    EXPECT_EQ(compressor_.Advise(), TCompressMode::Good);
    EXPECT_EQ(compressor_.CompressMode, TCompressMode::Good);
    // The caption still shows the opening line, since no guess follows when nothing is sampled.
    EXPECT_EQ(compressor_.Caption(), "Guessing best compression for : " + File("in"));

    const struct {
        const char* name;
        std::string input;
        TCompressMode advice;
        const char* guess;
    } cases[] = {
        {"random", RandomBytes(98304), TCompressMode::Good, "My guess : Good (100%)"},
        {"repetitive", RepetitiveBytes(98304), TCompressMode::Fast, "My guess : Fast ("},
    };
    for (const auto& c : cases) {
        Write("in", c.input);
        compressor_.CompressMode = TCompressMode::Auto;
        EXPECT_EQ(compressor_.Advise(), c.advice) << c.name;
        // With sampling the advice is only returned; the mode the caller set stays Auto, unlike in
        // the short case above.
        EXPECT_EQ(compressor_.CompressMode, TCompressMode::Auto) << c.name;
        // rfind with position 0 tests for a prefix, which leaves the percentage after "Fast ("
        // open.
        EXPECT_EQ(compressor_.Caption().rfind(c.guess, 0), 0u) << compressor_.Caption();
    }
}

TEST_F(Lzrw1Test, ReportsProgressOnTheStatusLine)
{
    // 40000 bytes make two blocks, 32768 and 7232, so the first progress line must report 32768
    // bytes read.
    const std::string input = TextBytes(40000);
    Pack(input, TCompressMode::Fast);
    // An ASSERT, because the lines below index the vector and would read past its end if the list
    // were shorter.
    ASSERT_GE(statusLines_.size(), 3u);
    EXPECT_EQ(statusLines_.front(), "");
    EXPECT_EQ(statusLines_[1].rfind("(LZRW1/KH) READ : 32768  WRITTEN : ", 0), 0u) << statusLines_[1];
    EXPECT_EQ(statusLines_.back().rfind(File("in") + " SUCCESFULLY COMPRESSED (", 0), 0u) << statusLines_.back();

    // Cleared so that the lines of the Fast run cannot satisfy the checks on the Good one.
    statusLines_.clear();
    Pack(input, TCompressMode::Good);
    Unpack(Read("packed"));
    const std::string packedSize = std::to_string(Read("packed").size());
    // This line comes from Unpack: the whole container, header included, has been read before the
    // first byte is written.
    EXPECT_NE(std::find(statusLines_.begin(), statusLines_.end(), "(LZH) READ : " + packedSize + " WRITTEN : 0"),
              statusLines_.end());
    // The share is output over input in whole percent, rounded down: a container of 16000 bytes
    // would give 4000000 / 16000 = 250%.
    EXPECT_EQ(statusLines_.back(), File("packed") + " SUCCESFULLY DECOMPRESSED (" +
                                       std::to_string(40000 * 100 / Read("packed").size()) + "%)");

    // Nothing read: the share is 0, not a division by zero.
    Pack("", TCompressMode::Fast);
    EXPECT_EQ(compressor_.Caption(), File("in") + " SUCCESFULLY COMPRESSED (0%)");
}

TEST_F(Lzrw1Test, RefusesDamagedContainersAndLeavesNoOutput)
{
    const std::string kh = Pack(TextBytes(70000), TCompressMode::Fast);
    const std::string lzh = Pack(TextBytes(70000), TCompressMode::Good);
    const std::string packedName = File("packed");
    const std::string readError = "Lzrw1 : ERROR READING FROM " + packedName + " !";
    const std::string khSizes = "Lzrw1/KH : Sizes do not match !! Corruption";
    const std::string lzhSizes = "Lzrw1/LZH : Sizes do not match !! Corruption";
    std::string khShortHeader = kh;
    // 70000 is 0x11170, so its low byte 0x70 becomes 0x6F without a borrow and the header claims
    // 69999.
    khShortHeader[4] = static_cast<char>(khShortHeader[4] - 1);
    std::string lzhLongHeader = lzh;
    // Byte 7 is the highest of the size field, so the header now claims about 2 GiB.
    lzhLongHeader[7] = '\x7F';
    std::string khLongBlock = kh;
    khLongBlock[8] = '\x02'; // a block length of 32770
    khLongBlock[9] = '\x80';
    // The cuts follow the container's layout: 3 bytes end inside the magic, 6 inside the size, 9
    // after one of the two block length bytes, and 100 within the first block. Running out of file
    // is a read error, while sizes that contradict each other are corruption.
    const struct {
        const char* name;
        std::string container;
        std::string message;
    } cases[] = {
        {"another magic", "WRZX" + kh.substr(4), "Lzrw1 : " + packedName + " : NOT A COMPRESSED FILE !"},
        {"an empty file", "", readError},
        {"cut inside the magic", kh.substr(0, 3), readError},
        {"cut inside the size", kh.substr(0, 6), readError},
        {"cut inside a block length", kh.substr(0, 9), readError},
        {"cut inside a block", kh.substr(0, 100), readError},
        {"a header size smaller than the data", khShortHeader, khSizes},
        {"a header size larger than the data", Header("WRZL", 70001) + kh.substr(8), khSizes},
        {"a block longer than a stored one", khLongBlock, khSizes},
        {"a truncated LZHUF stream", lzh.substr(0, lzh.size() / 2), lzhSizes},
        {"an LZHUF header size far past the stream", lzhLongHeader, lzhSizes},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecompressError(c.container), c.message) << c.name;
}

TEST_F(Lzrw1Test, NamesAMissingFile)
{
    compressor_.InputFile = File("missing");
    compressor_.OutputFile = File("out");
    // Turns a call into the message it raises, so the three operations can be compared in one line
    // each.
    const auto message = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const ELzrw1Exception& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { compressor_.Decompress(); }), "Lzrw1 : Inputfile " + File("missing") + " not found !");
    EXPECT_EQ(message([&] { compressor_.Compress(); }), "Lzrw1 : Cannot obtain size of " + File("missing"));
    EXPECT_EQ(message([&] { compressor_.Advise(); }), "Lzrw1 : Cannot obtain size of " + File("missing"));
    EXPECT_FALSE(Exists("out"));

    Write("in", "data");
    compressor_.InputFile = File("in");
    // The input exists this time, so the failure can only come from opening the output in a folder
    // that is not there.
    compressor_.OutputFile = File("no folder/out");
    EXPECT_EQ(message([&] { compressor_.Compress(); }),
              "Lzrw1 : Outputfile " + File("no folder/out") + " can not be opened !");
}

TEST_F(Lzrw1Test, RefusesToCompressWhatTheSizeFieldCannotHold)
{
    // A sparse file of 4 GiB takes no room on disk.
    const int handle = ::open(File("huge").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(handle, 0);
    // The length becomes 4294967296, one more than the largest value 32 bits can hold.
    ASSERT_EQ(::ftruncate(handle, int64_t{1} << 32), 0);
    ::close(handle);
    compressor_.InputFile = File("huge");
    compressor_.OutputFile = File("out");
    compressor_.CompressMode = TCompressMode::Fast;
    EXPECT_THROW(compressor_.Compress(), ELzrw1Exception);
    // The refusal has to leave no output file behind.
    EXPECT_FALSE(Exists("out"));
}

} // namespace
