/*
 * Checks how breed settings travel between a .cfg file and BreedSettings, down to the bytes left
 * on disk. The fixture points the global program folders at a scratch folder, where a test puts a
 * Beagle.cfg or leaves it out, reads it and compares settings and file. A read can itself write:
 * without a [Title Rules] section it takes the default phantom titles and rules and stores the
 * result, and that write tidies the settings in memory too. Tests that must see the settings as
 * read include that section or read with readOnly set.
 */
#include "model/setup_file.h"

#include "model/common_routines.h"
#include "model/model_error.h"
#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A rule lists abbreviations before the arrow and the one it produces after it: CH and FC give DC,
// which is the abbreviation of the one phantom title defined here.
const char* const kDefaults = "[Phantom Titles]\r\nCount=1\r\nName 1=Dual Champion\r\nAbbr 1=DC\r\nPlace 1=Before\r\n"
                              "[Title Rules]\r\nCount=1\r\nRule 1=CH,FC -->> DC\r\n";

// A data set "Beagle" in a scratch folder whose program folder holds the
// kennel-club defaults.
class SetupFile : public ::testing::Test {
protected:
    // The old folders are saved in the initialiser list, before the body overwrites the globals,
    // so that the destructor can put them back for later tests.
    SetupFile() : savedProgramFolder_(ProgramFolder), savedShippedFilesFolder_(ShippedFilesFolder)
    {
        ProgramFolder = folder.Path().string() + "/";
        ShippedFilesFolder = ProgramFolder;
        folder.Write("DefTitle_v4.sup", kDefaults);
    }
    ~SetupFile() override
    {
        ProgramFolder = savedProgramFolder_;
        ShippedFilesFolder = savedShippedFilesFolder_;
    }

    BreedSettings Read(bool readOnly = false)
    {
        BreedSettings settings;
        ReadSetupFile(settings, dataSet, readOnly);
        return settings;
    }
    void Write(BreedSettings& settings) { WriteSetupFile(settings, dataSet, false); }
    std::string Cfg() const { return folder.Read("Beagle.cfg"); }
    bool CfgExists() const { return std::filesystem::exists(folder.Path() / "Beagle.cfg"); }

    // Must stay declared before dataSet, whose initialiser calls folder.File; members are
    // initialised in declaration order.
    ScratchFolder folder;
    std::string dataSet = folder.File("Beagle");

private:
    std::string savedProgramFolder_;
    std::string savedShippedFilesFolder_;
};

TEST_F(SetupFile, WithoutAFileEverySettingTakesItsDefaultAndTheFileIsWritten)
{
    const BreedSettings s = Read();
    EXPECT_EQ(s.GetBreedFullName(), "Beagle");
    EXPECT_EQ(s.GetBreedPictureName(), "(none)");
    EXPECT_EQ(s.GetPhotoPath(), "");
    EXPECT_FALSE(s.IsDualReg());
    EXPECT_TRUE(s.GetTitleRepititions());
    EXPECT_TRUE(s.GetLtterSeparator());
    EXPECT_EQ(s.GetThisKennelClub(), "");
    // Read as "Undefined", then emptied by the write: a title without an
    // abbreviation keeps no name.
    for (int i = 1; i <= kBreedTitles; ++i) {
        EXPECT_EQ(s.GetTitleName(i), "");
        EXPECT_EQ(s.GetTitleAbbr(i), "");
        EXPECT_EQ(s.GetTitlePlace(i), PlaceNever);
    }
    EXPECT_EQ(s.GetForeignTitle(), 1);
    EXPECT_EQ(s.GetForeignMax(), 4);
    EXPECT_EQ(s.GetForeignDisplay(), "For.");
    EXPECT_EQ(s.GetMedHeading(1), "");
    EXPECT_EQ(s.GetDescriptionCount(), 0);

    // The defaults' phantom title and rule were read, then the write dropped
    // the rule (no title is CH or FC) and with it the phantom title.
    EXPECT_EQ(s.GetTitleDisplayRulesCount(), 0);
    EXPECT_EQ(s.GetPhantomTitleCount(), 0);
    const std::string cfg = Cfg();
    // 137 is the length of the expected text, each line end counting as two characters, so it must
    // change whenever that text does.
    EXPECT_EQ(cfg.substr(0, 137),
              "[Breed]\r\nDual Registration=0\r\nIgnore Title Repititions=1\r\n"
              "Reg Number Separator=1\r\nBreed Title=Beagle\r\nPhoto Path=\r\nBreed Picture=(none)\r\n");
    EXPECT_NE(cfg.find("[Titles]\r\nTitle 1=\r\nAbbreviation 1=\r\nPlace 1=Never\r\nPosition 1=0\r\n"),
              std::string::npos);
    EXPECT_NE(cfg.find("Foreign=1\r\nForeign Max Count=4\r\nForeign Replacement=For.\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("[Title Rules]\r\nCount=0\r\n"), std::string::npos);
}

TEST_F(SetupFile, DefaultPhantomsAndRulesSurviveWhenTheirTitlesExist)
{
    // Without a [Title Rules] section the defaults are read; the titles CH and FC keep the rule
    // alive, and the rule keeps DC. The getters quote items that hold blanks or commas.
    folder.Write("Beagle.cfg", "[Titles]\r\nAbbreviation 1=CH\r\nAbbreviation 2=FC\r\n");
    const BreedSettings s = Read();
    EXPECT_EQ(s.GetTitleDisplayRulesText(), "\"CH,FC -->> DC\"");
    EXPECT_EQ(s.GetPhantomTitleText(), "\"Dual Champion\"");
    EXPECT_NE(Cfg().find("[Title Rules]\r\nCount=1\r\nRule 1=CH,FC -->> DC\r\n"), std::string::npos);
}

TEST_F(SetupFile, AnEmptyRulesSectionKeepsNoRulesAndReadsNoDefaults)
{
    // The presence of the section decides, even with Count=0: no defaults are taken, no write is
    // due, and the file stays byte for byte the same.
    const std::string cfg = "[Titles]\r\nAbbreviation 1=CH\r\nAbbreviation 2=FC\r\n[Title Rules]\r\nCount=0\r\n";
    folder.Write("Beagle.cfg", cfg);
    const BreedSettings s = Read();
    EXPECT_EQ(s.GetTitleDisplayRulesCount(), 0);
    EXPECT_EQ(s.GetPhantomTitleCount(), 0);
    EXPECT_EQ(Cfg(), cfg) << "nothing written";
}

TEST_F(SetupFile, ValuesAreReadAsTheFileGivesThem)
{
    // Long values are cut: 110 letters to 100, Ruritania to six, ABCDEFG to five. The third
    // medical heading is cut to 20 characters, 19 letters and a blank, and then loses the blank. A
    // place goes by its first character, so "Under the name" reads as Under, while "before" and an
    // empty place read as Never.
    folder.Write("Beagle.cfg",
                 "[Breed]\r\nDual Registration=7\r\nReg Number Separator=0\r\n"
                 "Breed Title=" +
                     std::string(110, 'T') +
                     "\r\n"
                     "[Country]\r\nCountry Name=Ruritania\r\nKennel Club=ABCDEFG\r\n"
                     "[Titles]\r\nAbbreviation 1=CH\r\nPlace 1=Before\r\nAbbreviation 2=GCH\r\nPlace 2=before\r\n"
                     "Abbreviation 3=FC\r\nPlace 3=Under the name\r\nPlace 4=\r\nPosition 3=17\r\n"
                     "[Medical]\r\nMedical Field 2=Hips\r\nMedical Field 3=" +
                     std::string(19, 'E') +
                     " tail\r\n"
                     "[Title Rules]\r\nCount=0\r\n");
    const BreedSettings s = Read();
    EXPECT_TRUE(s.IsDualReg());
    EXPECT_FALSE(s.GetLtterSeparator());
    EXPECT_EQ(s.GetBreedFullName(), std::string(100, 'T'));
    EXPECT_EQ(s.GetThisCountry(), "Rurita");
    EXPECT_EQ(s.GetThisKennelClub(), "ABCDE");
    EXPECT_EQ(s.GetTitlePlace(1), PlaceBefore);
    EXPECT_EQ(s.GetTitlePlace(2), PlaceNever) << "the first character is compared exactly";
    EXPECT_EQ(s.GetTitlePlace(3), PlaceUnder);
    EXPECT_EQ(s.GetTitlePlace(4), PlaceNever);
    EXPECT_EQ(s.GetMedHeading(2), "Hips");
    EXPECT_EQ(s.GetMedHeading(3), std::string(19, 'E'))
        << "the blank the cut leaves at the end goes, as a read drops it";
}

TEST_F(SetupFile, DamagedCountsAndForeignTitleAreClamped)
{
    // Numbers out of range move to the nearer bound, 0 or 63, while x is no number and gives the
    // default 1.
    const struct {
        const char* foreign;
        int32_t expected;
    } cases[] = {{"99", 63}, {"-5", 0}, {"0", 0}, {"63", 63}, {"x", 1}};
    for (const auto& c : cases) {
        // Count is itself a key, so a section with Count and one item has two keys, and both lists
        // stop at two entries. The empty entry comes first among the descriptions but last among
        // the rules. The [Title Rules] section also keeps the read from writing, which would drop
        // the rule for want of a title CH.
        folder.Write("Beagle.cfg", std::string("[Titles]\r\nForeign=") + c.foreign +
                                       "\r\n[Descriptions]\r\nCount=2000000000\r\nDescr 1=Smooth\r\n"
                                       "[Phantom Titles]\r\nCount=-3\r\n"
                                       "[Title Rules]\r\nCount=99999\r\nRule 1=CH -->> GCH\r\n");
        const BreedSettings s = Read();
        EXPECT_EQ(s.GetForeignTitle(), c.expected) << c.foreign;
        EXPECT_EQ(s.GetDescriptionText(), ",Smooth") << "no more items than the section has keys";
        EXPECT_EQ(s.GetPhantomTitleCount(), 0);
        EXPECT_EQ(s.GetTitleDisplayRulesText(), "\"CH -->> GCH\",");
    }
}

TEST_F(SetupFile, WritingWhatWasReadGivesTheSameFile)
{
    // CH, FC and GCH are real titles, DC and SUP phantoms. The write puts rules 2 and 4 first, for
    // FC and GCH, then rule 3 for DC, phantom 1, before rule 1 for SUP, phantom 2.
    folder.Write("Beagle.cfg", "[Titles]\r\nAbbreviation 1=CH\r\nAbbreviation 2=FC\r\nAbbreviation 3=GCH\r\n"
                               "[Phantom Titles]\r\nCount=2\r\nName 1=Dual Champion\r\nAbbr 1=DC\r\nPlace 1=Before\r\n"
                               "Name 2=Super\r\nAbbr 2=SUP\r\nPlace 2=Under\r\n"
                               "[Title Rules]\r\nCount=4\r\nRule 1=DC -->> SUP\r\nRule 2=DC,GCH -->> FC\r\n"
                               "Rule 3=CH,FC -->> DC\r\nRule 4=SUP,CH -->> GCH\r\n");
    BreedSettings s = Read();
    Write(s);
    const std::string first = Cfg();
    EXPECT_NE(first.find("Rule 1=DC,GCH -->> FC\r\nRule 2=SUP,CH -->> GCH\r\nRule 3=CH,FC -->> DC\r\n"
                         "Rule 4=DC -->> SUP\r\n"),
              std::string::npos)
        << "rules producing real titles first, then those producing phantoms; each group in list order";
    BreedSettings again = Read();
    // s was read in the file's old rule order, so equality also requires that Write reordered s in
    // memory.
    EXPECT_TRUE(again == s) << "the settings written are the settings read back, rule order included";
    Write(again);
    EXPECT_EQ(Cfg(), first);
}

TEST_F(SetupFile, ARuleNamingAPhantomTitleThatTheWriteDropsGoesInTheSameWrite)
{
    folder.Write("Beagle.cfg", "[Titles]\r\nAbbreviation 1=OTCH\r\n"
                               "[Phantom Titles]\r\nCount=1\r\nName 1=Dual Champion\r\nAbbr 1=DC\r\nPlace 1=Before\r\n"
                               "[Title Rules]\r\nCount=1\r\nRule 1=DC,OTCH -->> OTCH\r\n");
    BreedSettings s = Read();
    Write(s); // no rule produces DC, so DC goes, and with it the rule that names it
    EXPECT_EQ(s.GetPhantomTitleCount(), 0);
    EXPECT_EQ(s.GetTitleDisplayRulesCount(), 0);
    const std::string first = Cfg();
    // A second round that leaves the file unchanged shows that one write reached the final state,
    // with no rule or phantom title left for a later pass.
    BreedSettings again = Read();
    Write(again);
    EXPECT_EQ(Cfg(), first);
}

TEST_F(SetupFile, KeysTheProgramDoesNotKnowAndTheirSpellingSurvive)
{
    folder.Write("Beagle.cfg", "; written by hand\r\n[breed]\r\nbreed title=Basset\r\nColour=Tricolour\r\n"
                               "[Kennel]\r\nPrefix=Vom Haus\r\n[Title Rules]\r\nCount=0\r\n");
    BreedSettings s = Read();
    EXPECT_EQ(s.GetBreedFullName(), "Basset");
    s.SetBreedFullName("Basset Hound");
    Write(s);
    const std::string cfg = Cfg();
    // Searching backwards from position 0 can match only at the very start, so the file must begin
    // with this text: the names were found despite their lower case and kept it, and the
    // hand-written comment and unknown key stayed in place.
    EXPECT_EQ(cfg.rfind("; written by hand\r\n[breed]\r\nbreed title=Basset Hound\r\nColour=Tricolour\r\n", 0), 0u)
        << cfg;
    EXPECT_NE(cfg.find("[Kennel]\r\nPrefix=Vom Haus\r\n"), std::string::npos);
}

TEST_F(SetupFile, AReadOnlyDataSetIsNeverWritten)
{
    const BreedSettings s = Read(true);
    EXPECT_EQ(s.GetTitleDisplayRulesText(), "\"CH,FC -->> DC\"") << "the defaults, untidied";
    EXPECT_EQ(s.GetTitleName(1), "Undefined");
    EXPECT_FALSE(CfgExists());

    BreedSettings settings = s;
    try {
        WriteSetupFile(settings, dataSet, true);
        FAIL() << "written";
    } catch (const ModelError& error) {
        EXPECT_STREQ(error.what(), "Module: Animal_And_Breed_Objects\nprocedure Animal_And_Breed_Objects.Write_Setup");
    }
    EXPECT_FALSE(CfgExists());
}

TEST_F(SetupFile, AFailingWriteDoesNotFailTheRead)
{
    folder.Write("Beagle.cfg", "[Breed]\r\nBreed Title=Basset\r\n");
    ::chmod(folder.File("Beagle.cfg").c_str(), 0444); // no "Title Rules": a write is due
    // The missing section makes the read attempt a write, which the file mode refuses; the
    // settings already read are still returned and the file keeps its bytes.
    const BreedSettings s = Read();
    EXPECT_EQ(s.GetBreedFullName(), "Basset");
    EXPECT_EQ(Cfg(), "[Breed]\r\nBreed Title=Basset\r\n");

    ::mkdir(folder.File("Broken.cfg").c_str(), 0755); // a settings file that cannot be read
    // A missing file gives the defaults, but one that is there and cannot be read makes the read
    // throw.
    BreedSettings broken;
    EXPECT_THROW(ReadSetupFile(broken, folder.File("Broken"), false), ModelError);
}

} // namespace
