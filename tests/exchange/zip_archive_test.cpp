/*
 * Checks how ZIP archives are written, freshened, read and extracted, using a fixture folder that
 * holds a small text file, random bytes and repetitive bytes. Archives made by ZipArchive are
 * judged from outside, by parsing their raw bytes or by running unzip and Python, and by
 * extracting members and comparing them with their sources. Archives from other tools, or put
 * together byte by byte, go the other way, into Read and Extract. The failure tests install a
 * fault plan through a free function, so the fixture clears it when each test ends. Nearly every
 * test works on set.zip and extracts to out/member, which must be free before an extraction can
 * succeed.
 */
#include "exchange/zip/zip_archive.h"
#include "exchange/zip/zip_faults.h"
#include "model/temp_files.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/zip_bytes.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace exchange_test;

class ZipTest : public FolderTest {
protected:
    ZipTest()
    {
        // The three inputs differ in how they compress: 28 bytes of text, random data that deflate
        // can hardly shrink, and repetitive data that shrinks a lot.
        Write("a.cfg", "[Breed]\r\nName=Rough Collie\r\n");
        Write("b.dat", RandomBytes(200'000));
        Write("c.ix", RepetitiveBytes(300'000));
    }
    // The plan is not tied to an archive object, so without this call the faults of one test could
    // reach the next.
    ~ZipTest() override { ClearZipFaultPlan(); }

    std::vector<std::string> Files(std::initializer_list<const char*> names) const
    {
        std::vector<std::string> files;
        for (const char* name : names)
            files.push_back(File(name));
        return files;
    }

    ZipResult WriteArchive(std::initializer_list<const char*> names, const std::string& password = {},
                           const std::string& comment = {})
    {
        // The last argument is an empty progress handler, so nothing can stop this write.
        return ZipArchive(File("set.zip")).Write(Files(names), password, comment, {});
    }

    // Extracts one member into the folder "out" made for it.
    ZipResult ExtractOne(const std::string& member, const std::string& password = {}, uint64_t largest = 1 << 30,
                         const std::string& archive = "set.zip")
    {
        // create_directory returns false without throwing when the folder is already there, so a
        // test may call this helper repeatedly.
        std::filesystem::create_directory(folder_.Path() / "out");
        // The destination is the same for each call. After a successful extraction a test has to
        // remove out/member before the next one, because an existing destination is refused.
        const ZipExtraction extraction{member, File("out/" + std::string("member"))};
        return ZipArchive(File(archive)).Extract(std::span(&extraction, 1), password, largest, {});
    }

    std::string PythonReads(const std::string& script)
    {
        std::string output;
        // The exit status is dropped. A script that raises never reaches its final print, so the
        // caller sees the failure as output that differs from the expected word.
        RunCommand("python3 -c " + ShellQuoted(script), &output);
        return output;
    }
};

TEST_F(ZipTest, PasswordArchivesCarryTheirCrcUpFront)
{
    ASSERT_TRUE(WriteArchive({"a.cfg", "b.dat", "c.ix"}, "secret", "Tarvex Backup test").Done());
    const zip_bytes::Parsed parsed = zip_bytes::Parse(Read("set.zip"));
    ASSERT_EQ(parsed.entries.size(), 3u);
    for (const auto& entry : parsed.entries) {
        EXPECT_EQ(entry.flags & 1, 1) << entry.name << ": encrypted";
        // With this bit clear, the CRC and sizes stand in the local header, ahead of the data, and
        // a reader checks the password against the CRC instead of the file time.
        EXPECT_EQ(entry.localFlags & zip_bytes::kDataDescriptorFlag, 0) << entry.name << ": no data descriptor";
        // Method 8 is deflate. A member encrypted with AES would record 99 here instead.
        EXPECT_EQ(entry.method, 8) << entry.name;
    }

    ZipArchive archive(File("set.zip"));
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(archive.Comment(), "Tarvex Backup test");
    ASSERT_EQ(archive.Members().size(), 3u);
    // Members keep the order in which the files were passed, so index 1 is b.dat.
    EXPECT_EQ(archive.Members()[1].name, "b.dat");
    EXPECT_TRUE(archive.Members()[1].encrypted);
    ASSERT_TRUE(ExtractOne("c.ix", "secret").Done());
    EXPECT_EQ(Read("out/member"), Read("c.ix"));
}

TEST_F(ZipTest, InfoZipTestsOurPasswordArchive)
{
    SKIP_WITHOUT_TOOL("unzip");
    ASSERT_TRUE(WriteArchive({"a.cfg", "b.dat", "c.ix"}, "secret").Done());
    // unzip -t decrypts, inflates and compares the CRC of each member without writing files, and
    // exits with 0 only if all of them hold.
    EXPECT_EQ(RunCommand("unzip -P secret -t " + ShellQuoted(File("set.zip"))), 0);
    // The password check compares a single byte, so a wrong password passes it about once in 256
    // tries. Inflating or the CRC then fails, and the exit status is nonzero either way.
    EXPECT_NE(RunCommand("unzip -P wrong -t " + ShellQuoted(File("set.zip"))), 0);
}

TEST_F(ZipTest, InfoZipTestsOurArchiveDeflatedInPieces)
{
    SKIP_WITHOUT_TOOL("unzip");
    // The file is 1,400,000 bytes long and changes character on the way: the first 1,100,000 bytes
    // compress well, the last 300,000 hardly at all.
    Write("big.dat", RepetitiveBytes(1'100'000) + RandomBytes(300'000));
    for (const std::string password : {"", "secret"}) {
        SCOPED_TRACE("password \"" + password + "\"");
        ASSERT_TRUE(WriteArchive({"a.cfg", "big.dat"}, password).Done());
        EXPECT_EQ(RunCommand("unzip -P '" + password + "' -t " + ShellQuoted(File("set.zip"))), 0);
        ASSERT_TRUE(ExtractOne("big.dat", password).Done());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files, 1.4 MB each.
        EXPECT_TRUE(Read("out/member") == Read("big.dat"));
        // The second pass extracts to the same path and would be refused if the file were still
        // there.
        std::filesystem::remove(File("out/member"));
    }
}

TEST_F(ZipTest, PythonReadsOurPasswordArchive)
{
    SKIP_WITHOUT_TOOL("python3");
    ASSERT_TRUE(WriteArchive({"a.cfg", "b.dat", "c.ix"}, "secret").Done());
    // The comparison runs inside Python: each member is decrypted and compared with the file of
    // the same name, with File("") as the folder prefix. The count of 3 also catches additional
    // members, which the loop over fixed names would miss.
    EXPECT_EQ(PythonReads("import zipfile\n"
                          "z=zipfile.ZipFile('" +
                          File("set.zip") +
                          "')\n"
                          "ok=all(z.read(n,pwd=b'secret')==open('" +
                          File("") +
                          "'+n,'rb').read() for n in ['a.cfg','b.dat','c.ix'])\n"
                          "print('same' if ok and len(z.namelist())==3 else 'differ')"),
              "same\n");
}

TEST_F(ZipTest, NamesAndCommentAreWindows1252)
{
    Write("\xC3\xA9t\xC3\xA9.cfg", "summer"); // "été.cfg" in the file system's UTF-8
    // File names go in as the file system's UTF-8 and are converted, while the comment is passed
    // in Windows-1252 already and must come out byte for byte.
    ASSERT_TRUE(WriteArchive({"\xC3\xA9t\xC3\xA9.cfg"}, {}, "Caf\xE9 - backup").Done());
    const zip_bytes::Parsed parsed = zip_bytes::Parse(Read("set.zip"));
    ASSERT_EQ(parsed.entries.size(), 1u);
    // The two UTF-8 bytes C3 A9 stand for U+00E9, which Windows-1252 holds in the single byte E9.
    EXPECT_EQ(parsed.entries[0].name, "\xE9t\xE9.cfg");
    // A set flag would make readers decode the byte E9 as UTF-8, where it is not valid on its own.
    EXPECT_EQ(parsed.entries[0].flags & zip_bytes::kUtf8Flag, 0);
    EXPECT_EQ(parsed.comment, "Caf\xE9 - backup");

    ZipArchive archive(File("set.zip"));
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(archive.Comment(), "Caf\xE9 - backup");
    EXPECT_EQ(archive.Members()[0].name, "\xE9t\xE9.cfg");

    // A name that Windows-1252 cannot hold ("ā") is refused, naming the character.
    Write("\xC4\x81.cfg", "macron");
    const ZipResult refused = ZipArchive(File("other.zip")).Write(Files({"\xC4\x81.cfg"}), {}, {}, {});
    EXPECT_EQ(refused.outcome, ZipOutcome::Refused);
    // C4 81 decodes to (0x04 << 6) | 0x01 = 0x101, the code point that the message must give.
    EXPECT_NE(refused.message.find("U+0101"), std::string::npos) << refused.message;
    // The refusal must come without leaving an empty or partial archive behind.
    EXPECT_FALSE(Exists("other.zip"));

    // Asking for unzip only here lets the checks above run on a machine that lacks it.
    SKIP_WITHOUT_TOOL("unzip");
    std::string shown;
    RunCommand("unzip -z " + ShellQuoted(File("set.zip")), &shown);
    EXPECT_NE(shown.find("Caf\xE9 - backup"), std::string::npos) << shown;
}

TEST_F(ZipTest, ReadsInfoZipPasswordArchives)
{
    SKIP_WITHOUT_TOOL("zip");
    // Info-ZIP writes a password member with a data descriptor.
    ASSERT_EQ(RunCommand("cd " + ShellQuoted(folder_.Path().string()) + " && zip -q -P secret zipped.zip a.cfg c.ix"),
              0);
    // This guards the premise: if zip wrote no data descriptor, the rest would pass without
    // testing that case. Index 1 is c.ix.
    ASSERT_NE(zip_bytes::Parse(Read("zipped.zip")).entries[1].flags & zip_bytes::kDataDescriptorFlag, 0);
    ZipArchive zipped(File("zipped.zip"));
    ASSERT_TRUE(zipped.Read().Done());
    ASSERT_EQ(zipped.Members().size(), 2u);
    EXPECT_TRUE(zipped.Members()[0].encrypted);
    EXPECT_EQ(ExtractOne("c.ix", "wrong", 1 << 30, "zipped.zip").outcome, ZipOutcome::WrongPassword);
    // A failed attempt must leave no file, and the next extraction needs this path to be free.
    EXPECT_FALSE(Exists("out/member"));
    ASSERT_TRUE(ExtractOne("c.ix", "secret", 1 << 30, "zipped.zip").Done());
    EXPECT_EQ(Read("out/member"), Read("c.ix"));
}

TEST_F(ZipTest, ReadsPythonsUtf8Names)
{
    SKIP_WITHOUT_TOOL("python3");
    // Python flags a name outside ASCII as UTF-8.
    ASSERT_EQ(PythonReads("import zipfile\n"
                          "with zipfile.ZipFile('" +
                          File("py.zip") +
                          "','w',zipfile.ZIP_DEFLATED) as z:\n"
                          "  z.writestr('\\u00e9t\\u00e9.da1', 'summer data')\n"
                          "  z.writestr('\\u0101.da1', 'macron')\n"
                          "print('made')"),
              "made\n");
    ASSERT_NE(zip_bytes::Parse(Read("py.zip")).entries[0].flags & zip_bytes::kUtf8Flag, 0);
    ZipArchive python(File("py.zip"));
    ASSERT_TRUE(python.Read().Done());
    ASSERT_EQ(python.Members().size(), 2u);
    // Names are presented in Windows-1252 whichever encoding the archive uses, so the UTF-8 name
    // comes back with single E9 bytes.
    EXPECT_EQ(python.Members()[0].name, "\xE9t\xE9.da1");
    // A name that cannot be converted does not fail the whole Read. The member stays in the list
    // with an empty name and a reason for its refusal, so the others keep their positions and can
    // still be extracted.
    EXPECT_EQ(python.Members()[1].name, "");
    EXPECT_NE(python.Members()[1].refusal.find("U+0101"), std::string::npos) << python.Members()[1].refusal;
    // The member is asked for by its converted name, not by the UTF-8 bytes stored in the archive.
    ASSERT_TRUE(ExtractOne("\xE9t\xE9.da1", {}, 1 << 30, "py.zip").Done());
    EXPECT_EQ(Read("out/member"), "summer data");
}

TEST_F(ZipTest, FreshensInPlaceAndCopiesTheRestAsItIs)
{
    Write("b.txt", TextBytes(50'000));
    ASSERT_TRUE(WriteArchive({"a.cfg", "b.txt"}, {}, "old comment").Done());
    const zip_bytes::Parsed before = zip_bytes::Parse(Read("set.zip"));
    Write("a.cfg", "[Breed]\r\nName=Smooth Collie\r\n");
    Write("d.ix", "new index");
    // Each file takes a different route: a.cfg is replaced at its old position, b.txt is not named
    // and so is carried over, and d.ix is new and goes to the end. That makes 2 + 1 = 3 entries.
    ASSERT_TRUE(ZipArchive(File("set.zip")).Freshen(Files({"a.cfg", "d.ix"}), "new comment", {}).Done());

    const zip_bytes::Parsed after = zip_bytes::Parse(Read("set.zip"));
    EXPECT_EQ(after.comment, "new comment");
    ASSERT_EQ(after.entries.size(), 3u);
    EXPECT_EQ(after.entries[0].name, "a.cfg");
    // The changed breed name gives the member new contents, so an equal CRC would mean that the
    // old member had been kept.
    EXPECT_NE(after.entries[0].crc, before.entries[0].crc);
    EXPECT_EQ(after.entries[1].name, "b.txt");
    EXPECT_EQ(after.entries[1].crc, before.entries[1].crc);
    EXPECT_TRUE(after.entries[1].packed == before.entries[1].packed) << "copied, not compressed again";
    EXPECT_EQ(after.entries[2].name, "d.ix");
    ASSERT_TRUE(ExtractOne("a.cfg").Done());
    EXPECT_EQ(Read("out/member"), Read("a.cfg"));

    // Names are compared exactly: "A.CFG" is another member.
    Write("A.CFG", "upper");
    ASSERT_TRUE(ZipArchive(File("set.zip")).Freshen(Files({"A.CFG"}), "new comment", {}).Done());
    // The three members stay and A.CFG is added as the fourth. Matching without regard to case
    // would replace a.cfg and leave three.
    EXPECT_EQ(zip_bytes::Parse(Read("set.zip")).entries.size(), 4u);

    // A missing archive is written new.
    ASSERT_TRUE(ZipArchive(File("fresh.zip")).Freshen(Files({"a.cfg"}), "first", {}).Done());
    EXPECT_EQ(zip_bytes::Parse(Read("fresh.zip")).comment, "first");
}

TEST_F(ZipTest, AFailedOrStoppedWriteLeavesTheArchiveAsItWas)
{
    ASSERT_TRUE(WriteArchive({"a.cfg", "b.dat"}, {}, "as it was").Done());
    const std::string original = Read("set.zip");
    // The folder listing is taken as well as the archive's bytes, so that a temporary file left
    // behind by a failed write is noticed.
    const std::vector<std::string> names = Names();
    // A handler that returns false asks the running operation to stop.
    const ZipProgressHandler stopAtFirst = [](const ZipProgress&) { return false; };
    int calls = 0;
    // Calls 1 to 4 return true and the fifth returns false. The counter is captured by reference
    // so that each run can start it again from zero.
    const ZipProgressHandler stopLater = [&calls](const ZipProgress&) { return ++calls < 5; };
    // Each row pairs a way to fail with the outcome expected of both Write and Freshen. A null
    // progress pointer means that the row runs without a handler.
    const struct {
        const char* name;
        ZipFaultPlan plan;
        std::vector<std::string> files;
        const ZipProgressHandler* progress;
        ZipOutcome outcome;
    } cases[] = {
        {"an input file missing", {}, Files({"a.cfg", "missing.dat"}), nullptr, ZipOutcome::Failed},
        {"the first member write fails", {.failMemberWrite = 1}, Files({"a.cfg", "c.ix"}), nullptr, ZipOutcome::Failed},
        {"the second member write fails",
         {.failMemberWrite = 2},
         Files({"a.cfg", "c.ix"}),
         nullptr,
         ZipOutcome::Failed},
        // Written with a password, the member is read back by inflating it;
        // freshened without one, by its compressed bytes.
        {"a member is damaged before the read-back",
         {.beforeReadBack = zip_bytes::DamageLastMember},
         Files({"a.cfg", "c.ix"}),
         nullptr,
         ZipOutcome::Failed},
        {"the rename fails", {.failRename = true}, Files({"a.cfg", "c.ix"}), nullptr, ZipOutcome::Failed},
        {"stopped at once", {}, Files({"a.cfg", "c.ix"}), &stopAtFirst, ZipOutcome::Stopped},
        {"stopped midway", {}, Files({"a.cfg", "c.ix"}), &stopLater, ZipOutcome::Stopped},
    };
    for (const auto& c : cases) {
        // All runs use the same set.zip, so each starts from what the previous one left. The seven
        // rows give 14 runs, and the archive must be unchanged after each.
        for (bool freshen : {false, true}) {
            // Installing the plan in each pass also replaces that of the previous row; a row with
            // an empty plan runs without faults.
            SetZipFaultPlan(c.plan);
            calls = 0;
            const ZipProgressHandler none;
            // Both choices are named objects that live through the pass, so the reference binds to
            // one of them directly.
            const ZipProgressHandler& progress = c.progress ? *c.progress : none;
            const ZipArchive archive(File("set.zip"));
            const ZipResult result = freshen ? archive.Freshen(c.files, "changed", progress)
                                             : archive.Write(c.files, "pw", "changed", progress);
            EXPECT_EQ(result.outcome, c.outcome)
                << c.name << (freshen ? ", freshen" : ", write") << ": " << result.message;
            EXPECT_TRUE(Read("set.zip") == original) << c.name << (freshen ? ", freshen" : ", write");
            // The listing must match too: neither a working copy nor any other new file may
            // remain.
            EXPECT_EQ(Names(), names) << c.name << (freshen ? ", freshen" : ", write");
        }
    }
}

TEST_F(ZipTest, ReportsProgressOverTheWholeWork)
{
    std::vector<ZipProgress> reports;
    std::vector<std::string> members;
    const ZipProgressHandler record = [&](const ZipProgress& progress) {
        reports.push_back(progress);
        // The name is copied into a string of its own, so the checks after the write do not depend
        // on what the report referred to during the call.
        members.emplace_back(progress.member);
        return true;
    };
    ASSERT_TRUE(ZipArchive(File("set.zip")).Write(Files({"a.cfg", "b.dat"}), {}, {}, record).Done());
    ASSERT_FALSE(reports.empty());
    const uint64_t size = Read("a.cfg").size() + Read("b.dat").size();
    // The total counts each byte twice. With 28 bytes in a.cfg and 200,000 in b.dat it is 2 *
    // 200,028 = 400,056.
    EXPECT_EQ(reports.back().allSize, 2 * size) << "written, then read back";
    EXPECT_EQ(reports.back().allDone, 2 * size);
    // Reports may repeat a position but must not go back, not even where writing gives way to
    // reading back.
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].allDone, reports[i - 1].allDone);
    EXPECT_EQ(members.front(), "a.cfg");
    EXPECT_NE(std::find(members.begin(), members.end(), "b.dat"), members.end());
}

TEST_F(ZipTest, TellsAWrongPasswordFromADamagedArchive)
{
    ASSERT_TRUE(WriteArchive({"a.cfg", "c.ix"}, "secret").Done());
    EXPECT_EQ(ExtractOne("c.ix", "wrong").outcome, ZipOutcome::WrongPassword);
    // Giving no password for an encrypted member is reported in the same way as giving a wrong
    // one.
    EXPECT_EQ(ExtractOne("c.ix", "").outcome, ZipOutcome::WrongPassword);
    EXPECT_FALSE(Exists("out/member"));

    const std::string whole = Read("set.zip");
    // The end record sits at the tail of the file, so cutting off the second half removes it and
    // with it the way to the directory.
    Write("cut.zip", whole.substr(0, whole.size() / 2));
    ZipArchive cut(File("cut.zip"));
    EXPECT_EQ(cut.Read().outcome, ZipOutcome::Unreadable);
    // The password is the right one here, so the damage alone decides the outcome.
    EXPECT_EQ(ExtractOne("c.ix", "secret", 1 << 30, "cut.zip").outcome, ZipOutcome::Unreadable);
    Write("not.zip", "this is no archive");
    EXPECT_EQ(ZipArchive(File("not.zip")).Read().outcome, ZipOutcome::Unreadable);
    EXPECT_EQ(ZipArchive(File("missing.zip")).Read().outcome, ZipOutcome::Unreadable);
}

TEST_F(ZipTest, RefusesADirectoryThatPointsOutsideItself)
{
    // QuaZip would follow these lengths past the directory for seconds.
    const std::string sound = zip_bytes::Build({{.name = "a.cfg", .data = "data"}});
    // Without an archive comment the end record is exactly 22 bytes long and closes the file.
    const size_t end = sound.size() - 22;
    // The end record holds the directory's offset at byte 16. With one member, this is where its
    // only directory entry begins: 30 header bytes, 5 of name and 6 of deflated data give 41.
    const size_t entry = zip_bytes::Get32(sound, end + 16);
    // Each call patches a fresh copy, so the damages do not add up. The position is a parameter by
    // value and can be advanced freely.
    const auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        std::string archive = sound;
        for (uint8_t byte : bytes)
            archive[at++] = static_cast<char>(byte);
        return archive;
    };
    // The patches are little-endian: 81 A4 makes an extra length of 0xA481 = 42,113 bytes, 5, 0,
    // 5, 0 sets both entry counts to 5, and FF FF 0 0 puts the directory at 65,535. The local
    // offset fits into one byte because the directory starts below 256.
    const struct {
        const char* name;
        std::string archive;
    } cases[] = {
        {"an extra field length past the directory", patched(entry + 30, {0x81, 0xA4})},
        {"more entries than the directory holds", patched(end + 8, {5, 0, 5, 0})},
        {"a local header inside the directory", patched(entry + 42, {static_cast<uint8_t>(entry), 0, 0, 0})},
        {"a directory offset past the end record", patched(end + 16, {0xFF, 0xFF, 0, 0})},
    };
    Write("sound.zip", sound);
    // The unpatched archive must read well, which shows that each later failure comes from its
    // patch.
    ASSERT_TRUE(ZipArchive(File("sound.zip")).Read().Done());
    for (const auto& c : cases) {
        Write("damaged.zip", c.archive);
        EXPECT_EQ(ZipArchive(File("damaged.zip")).Read().outcome, ZipOutcome::Unreadable) << c.name;
    }
}

TEST_F(ZipTest, HostileArchivesWriteNothing)
{
    using zip_bytes::Member;
    // The upper byte of madeBy decides how attributes are read. For Unix the file mode is in the
    // upper 16 bits, as in "link" and "folder"; for MS-DOS, 0x10 marks a directory, as in
    // "dosfolder".
    const struct {
        Member member;
        ZipOutcome outcome;
    } cases[] = {
        {{.name = "../x", .data = "escape"}, ZipOutcome::Refused},
        {{.name = "/abs", .data = "escape"}, ZipOutcome::Refused},
        {{.name = "a/b", .data = "escape"}, ZipOutcome::Refused},
        {{.name = "a\\b", .data = "escape"}, ZipOutcome::Refused},
        {{.name = "c:x", .data = "escape"}, ZipOutcome::Refused},
        {{.name = "..", .data = "escape"}, ZipOutcome::Refused},
        {{.name = "", .data = "escape"}, ZipOutcome::Failed}, // no name to ask for
        {{.name = "link", .data = "/etc/passwd", .externalAttributes = zip_bytes::kLink}, ZipOutcome::Refused},
        {{.name = "folder", .externalAttributes = zip_bytes::kFolder}, ZipOutcome::Refused},
        {{.name = "dosfolder", .madeBy = 0x0014, .externalAttributes = 0x10}, ZipOutcome::Refused},
        // Inflates past its recorded size: cut there, so its CRC fails.
        {{.name = "bomb", .data = std::string(100'000, 'x'), .recordedSize = 1000}, ZipOutcome::Unreadable},
        // Larger than the caller's limit of 4000 bytes.
        {{.name = "big", .data = std::string(5000, 'y')}, ZipOutcome::Refused},
    };
    std::vector<Member> members;
    for (const auto& c : cases)
        members.push_back(c.member);
    Write("hostile.zip", zip_bytes::Build(members));
    // Taken after hostile.zip is written, so any later difference comes from reading or
    // extracting.
    const std::vector<std::string> outside = Names();

    ZipArchive archive(File("hostile.zip"));
    // Bad members are refused one by one, while the directory itself is well formed and reads
    // without error.
    ASSERT_TRUE(archive.Read().Done());
    ASSERT_EQ(archive.Members().size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        // Nothing in the directory gives these two away: "bomb" records a modest size, and "big"
        // is too large only for the limit passed to Extract.
        const bool plain = members[i].name == "bomb" || members[i].name == "big";
        EXPECT_EQ(archive.Members()[i].refusal.empty(), plain) << Hex(members[i].name);
    }
    {
        PrivateTempFolder unpacked("unzip");
        for (const auto& c : cases) {
            // The member's name only selects what to unpack; the path to write to comes from the
            // caller.
            const ZipExtraction extraction{c.member.name, unpacked.Path() + "member"};
            // The recorded 1000 bytes of "bomb" pass the limit of 4000, so its fault shows only
            // while inflating. The 5000 bytes of "big" exceed the limit.
            const ZipResult result = archive.Extract(std::span(&extraction, 1), {}, 4000, {});
            EXPECT_EQ(result.outcome, c.outcome) << Hex(c.member.name) << ": " << result.message;
            // Checking after each member names the culprit and confirms that the shared
            // destination is free for the next one.
            EXPECT_TRUE(std::filesystem::is_empty(unpacked.Path())) << Hex(c.member.name);
        }
    }
    EXPECT_EQ(Names(), outside);
}

TEST_F(ZipTest, ExtractionNeverWritesThroughWhatIsThere)
{
    ASSERT_TRUE(WriteArchive({"a.cfg", "c.ix"}).Done());
    std::filesystem::create_directory(folder_.Path() / "out");
    Write("out/taken", "mine");
    Write("target", "outside");
    // The link leads to an existing file outside "out", so opening it for writing would overwrite
    // that file.
    std::filesystem::create_symlink(File("target"), File("out/link"));
    ZipArchive archive(File("set.zip"));
    for (const char* destination : {"out/taken", "out/link"}) {
        const ZipExtraction extraction{"c.ix", File(destination)};
        EXPECT_EQ(archive.Extract(std::span(&extraction, 1), {}, 1 << 30, {}).outcome, ZipOutcome::Refused)
            << destination;
    }
    EXPECT_EQ(Read("out/taken"), "mine");
    EXPECT_EQ(Read("target"), "outside");

    // All or nothing: the second member fails, the first goes again.
    const ZipExtraction both[] = {{"a.cfg", File("out/first")}, {"c.ix", File("out/taken")}};
    EXPECT_EQ(archive.Extract(both, {}, 1 << 30, {}).outcome, ZipOutcome::Refused);
    EXPECT_FALSE(Exists("out/first"));
    // The span covers only a.cfg, whose 28 bytes exceed the limit of 10.
    EXPECT_EQ(archive.Extract(std::span(both, 1), {}, 10, {}).outcome, ZipOutcome::Refused) << "larger than the limit";
    EXPECT_FALSE(Exists("out/first"));
}

TEST_F(ZipTest, PrivateFoldersAreClosedAndGoOnEveryWayOut)
{
    ASSERT_TRUE(WriteArchive({"a.cfg", "c.ix"}).Done());
    // Declared outside the blocks, because the path is needed after the folder object is gone.
    std::string path;
    {
        PrivateTempFolder folder("unzip");
        path = folder.Path();
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The mask drops the file type bits; what remains must give access to the owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        const ZipExtraction extraction{"c.ix", path + "c.ix"};
        // The extracted file stays in the folder, so the destructor has to remove contents too,
        // not just an empty directory.
        ASSERT_TRUE(ZipArchive(File("set.zip")).Extract(std::span(&extraction, 1), {}, 1 << 30, {}).Done());
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "after a normal end";

    // The exception has to be caught here: without a handler the program may end without
    // unwinding, and the destructor would not run.
    try {
        PrivateTempFolder folder("unzip");
        path = folder.Path();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the throw.
        std::ofstream(path + "left") << "x";
        throw std::runtime_error("failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "after an exception";

    {
        PrivateTempFolder folder("unzip");
        path = folder.Path();
        const ZipExtraction extraction{"c.ix", path + "c.ix"};
        const ZipResult result =
            ZipArchive(File("set.zip")).Extract(std::span(&extraction, 1), {}, 1 << 30, [](const ZipProgress&) {
                return false;
            });
        EXPECT_EQ(result.outcome, ZipOutcome::Stopped);
        // Checked while the folder still exists, so it is Extract that cleaned up and not the
        // folder's destructor.
        EXPECT_TRUE(std::filesystem::is_empty(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "after a stop";
}

} // namespace
