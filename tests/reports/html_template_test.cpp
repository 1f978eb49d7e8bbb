// Web pages from templates: the placeholders, damaged templates, the page
// written beside its output, and the template the program ships.
#include "reports/html_template.h"
#include "reports/report_subject.h"
#include "tests/model/file_bytes.h"
#include "tests/reports/chart_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace reports_test;

// Expands templates for a recalled subject and compares the exact text that comes out. SetUp adds
// titles, breeders, owners and an animal of unknown sex to the base fixture's data, and the
// expected strings depend on those edits. A test recalls the subject into a record, builds an
// HtmlPedigree from it and passes template text through that object, which also gathers number
// conversion errors across calls. The tests go from single lines to whole texts, then to files on
// disk and last to the template in the data folder.
class HtmlTemplateTest : public ChartTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the changes below recall animals by name and use
        // the data set.
        ChartTest::SetUp();
        Change("Dam One", [](TDog& dam) { dam.SetTitleDate(3, 12105); });
        Change("Sire One", [](TDog& sire) { sire.SetTitleDate(3, kPubDateHeld); });
        Change("Subject Pup", [](TDog& pup) {
            pup.SetBreeder(2, "Cy Breeder");
            pup.SetOwner(2, "Smith & <Sons>");
            // The literal is split because a hex escape takes every hex digit that follows: the
            // next letter, e, would otherwise become part of it. The byte E9 is 233, which the
            // page shows as &#233;.
            pup.SetOwner(3, "Ren\xE9"
                            "e's \"Kennel\"");
        });
        file->SetThisKennelClub("AKC");
        file->SetThisCountry("USA");
        StoreTable({{.name = "Mystery"}});
    }

    // Recalls the animal, edits the copy and stores it, so a later recall by a test sees the edit.
    // It returns void because ASSERT_EQ can leave only a void function.
    void Change(const std::string& animal, const std::function<void(TDog&)>& change)
    {
        TDog dog = Recalled(animal);
        change(dog);
        ASSERT_EQ(dog.StoreData(), SaveDataResult::Stored) << animal;
    }

    // Expands `line` for `subject`.
    std::string Expanded(const std::string& line, const AnimalNameResults& subject)
    {
        // A new record and pedigree for each call, so no conversion error carries over from an
        // earlier expansion.
        TDog record(*file);
        RecallReportSubject(record, subject);
        HtmlPedigree pedigree(record);
        return pedigree.ExpandTemplateLine(line);
    }
};

// In a placeholder, *n picks the entry of a repeated field and .n the animal: none or 0 is the
// subject, 1 the sire, 2 the dam. So {{titledate*3.2}} is the date of the dam's third title,
// 05/2001.
TEST_F(HtmlTemplateTest, PlaceholdersTakeTheValuesOfTheSubjectAndItsAncestors)
{
    struct Case {
        const char* line;
        std::string expected;
    };
    // Names match in any letter case. An unknown name, an absent ancestor or a number out of range
    // gives empty text, while braces that form no pair stay as they are. A placeholder ends at the
    // first closing pair, so {{name}}}}{{ keeps its last four braces.
    const Case cases[] = {
        {"", ""},
        {"<tr><td>no placeholder</td></tr>", "<tr><td>no placeholder</td></tr>"},
        {"<td>{{name.1}}</td><td>{{name.2}}</td>", "<td>Sire One</td><td>Dam One</td>"},
        {"{{NAME}}|{{name}}|{{Name.0}}", "Subject Pup|Subject Pup|Subject Pup"},
        {"{{title.2}}", HtmlEscaped(Titled("Dam One"))},
        {"{{titledate*3.2}} {{titledate*3.1}}", "05/2001 - Yes -"},
        {"{{titlename*2}} {{titleabrv*2}} {{titledate*2}}", "Title GCH GCH 01/2006"},
        {"{{Breeder*2}} {{breeder}} {{owner*1}}", "Cy Breeder Ann Breeder Olive Owner"},
        {"{{sex}} {{sex.2}} {{regnumber}} {{published}}", "male female SP5 06/2005"},
        {"{{birth}}/{{death}}/{{death.1}}", "03/14/2005/01/02/2015/"},
        {"{{clearancename*2}}: {{clearance*2}} {{clearance*1.2}}", "Eyes: CERF OFA-G"},
        {"{{altregbody.2}} {{altregnumber.2}} {{description}}", "UKC U5 Black"},
        {"{{breedname}} {{country}} {{kennelclub}}", "Briard USA AKC"},
        {"[{{breedname.6}}] [{{name.6}}] [{{name.2047}}] [{{nmae.2}}] [{{name.-1}}]", "[] [] [] [] []"},
        {"[{{breeder*5}}] [{{clearance*7}}] [{{titlename*64}}] [{{titledate*-1}}]", "[] [] [] []"},
        {"}}x{{", "}}x{{"},
        {"a{{b", "a{{b"},
        {"{{name}}}}{{", "Subject Pup}}{{"},
        {"{{owner*2}} {{owner*3}}", "Smith &amp; &lt;Sons&gt; Ren&#233;e&#39;s &quot;Kennel&quot;"},
    };
    TDog record(*file);
    RecallReportSubject(record, Pup());
    HtmlPedigree pedigree(record);
    for (const Case& c : cases)
        EXPECT_EQ(pedigree.ExpandTemplateLine(c.line), c.expected) << c.line;
    // One pedigree served all the cases, so this covers the whole table: -1, 64 and 2047 are valid
    // integers and count as no error, though they select nothing.
    EXPECT_EQ(pedigree.ConversionErrors(), 0);
}

TEST_F(HtmlTemplateTest, AnUnknownSexAndATypedSubjectGiveOnlyWhatIsKnown)
{
    EXPECT_EQ(Expanded("[{{sex}}] {{name}}", {"Mystery", ids["Mystery"]}), "[] Mystery");
    // The typed sire's name is passed in, yet {{name.1}} stays empty. The breed name still appears
    // for a subject who is not stored.
    EXPECT_EQ(Expanded("{{name}} [{{sex}}] [{{name.1}}] {{breedname}}",
                       {"Stranger", kTypedSubject, "Typed Sire", kTypedSire}),
              "Stranger [] [] Briard");
}

TEST_F(HtmlTemplateTest, ANumberThatIsNotAnIntegerIsReportedAndGivesNothing)
{
    TDog record(*file);
    RecallReportSubject(record, Pup());
    HtmlPedigree pedigree(record);
    // Three numbers fail to convert: a letter, a word and one too large for an integer. The line
    // goes on after each of them, so the last placeholder still gives the sire.
    EXPECT_EQ(pedigree.ExpandTemplateLine("[{{name.x}}] [{{owner*one}}] [{{name.99999999999999999999}}] {{name.1}}"),
              "[] [] [] Sire One");
    // The first failure is kept when later ones follow; the others only raise the count.
    EXPECT_EQ(pedigree.FirstConversionError(), "'x' is not a valid integer value");
    EXPECT_EQ(pedigree.ConversionErrors(), 3);
}

TEST_F(HtmlTemplateTest, DamagedTemplatesGiveAFinishedPageInBoundedTime)
{
    TDog record(*file);
    RecallReportSubject(record, Pup());
    HtmlPedigree pedigree(record);
    // Started before the first expansion, so the limit at the end covers all of them together.
    const auto started = std::chrono::steady_clock::now();

    EXPECT_EQ(ExpandTemplateText("<p>{{name.", pedigree), "<p>{{name.\r\n") << "cut short";
    EXPECT_EQ(ExpandTemplateText("one\r\ntwo\nthree", pedigree), "one\r\ntwo\r\nthree\r\n")
        << "no end on the last line";
    EXPECT_EQ(ExpandTemplateText("\n\n", pedigree), "\r\n\r\n");
    // The lengths are given because a plain literal would end at its first zero byte. The input
    // has 12 bytes; the 8 of {{name}} become the 11 of Subject Pup, and the line end adds 2, which
    // makes 17.
    EXPECT_EQ(ExpandTemplateText(std::string("a\0{{name}}\0b", 12), pedigree),
              std::string("a\0Subject Pup\0b\r\n", 17));

    std::string huge(10'000'000, 'x');
    huge.replace(5'000'000, 10, "{{name.1}}");
    const std::string expanded = ExpandTemplateText(huge, pedigree);
    // The placeholder's 10 characters give way to the 8 of Sire One, and the added line end takes
    // 2, so the size comes out unchanged.
    EXPECT_EQ(expanded.size(), huge.size() - 10 + 8 + 2);

    std::string braces;
    for (int i = 0; i < 100'000; ++i)
        braces += "{{";
    EXPECT_EQ(ExpandTemplateText(braces, pedigree), braces + "\r\n");
    std::string unknown;
    for (int i = 0; i < 100'000; ++i)
        unknown += "{{x}}";
    EXPECT_EQ(ExpandTemplateText(unknown, pedigree), "\r\n");
    // The closing pair turns the whole run of braces into one placeholder with an unknown name, so
    // only the line end is left. Without that pair the same run was kept as text.
    EXPECT_EQ(ExpandTemplateText(braces + "}}", pedigree), "\r\n") << "one placeholder of 255 characters";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(HtmlTemplateTest, ThePageReplacesItsOutputOnlyOnceWritten)
{
    const std::string templateFile = folder.File("page.htm");
    folder.Write("page.htm", "<h1>{{title}}</h1>\n<p>{{name.1}}</p>\n");
    TDog record(*file);
    RecallReportSubject(record, Pup());
    HtmlPedigree pedigree(record);

    // The template as its own output: it becomes the page.
    WritePedigreeHtml(templateFile, templateFile, pedigree);
    // The template's bare line feeds come out as carriage return and line feed.
    EXPECT_EQ(folder.Read("page.htm"), "<h1>" + HtmlEscaped(Titled("Subject Pup")) + "</h1>\r\n<p>Sire One</p>\r\n");

    // A failed run leaves an earlier output as it was.
    folder.Write("earlier.htm", "earlier page");
    EXPECT_THROW(WritePedigreeHtml(folder.File("missing.htm"), folder.File("earlier.htm"), pedigree),
                 std::runtime_error);
    // Growing the file sets its size one byte above the limit without the test having to write
    // that much text.
    std::filesystem::resize_file(templateFile, kLargestTemplate + 1);
    // Caught by hand instead of with EXPECT_THROW, because the message is checked as well as the
    // type.
    try {
        WritePedigreeHtml(templateFile, folder.File("earlier.htm"), pedigree);
        ADD_FAILURE() << "a template of more than 64 MB was read";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("larger than 64 MB"), std::string::npos) << failure.what();
    }
    // Here the template can be read but the output's folder does not exist, so the failure comes
    // from the writing side.
    EXPECT_THROW(WritePedigreeHtml(folder.File("earlier.htm"), folder.File("no/such/folder/page.htm"), pedigree),
                 std::runtime_error);
    EXPECT_EQ(folder.Read("earlier.htm"), "earlier page");
}

TEST_F(HtmlTemplateTest, TheShippedTemplateFillsEveryPlaceholderAndShowsNoLabelWithoutItsValue)
{
    const std::string shipped = FileBytes(std::string(STIRPEX_DATA_DIR) + "/Templates/Pedigree.htm");
    // An empty text would pass the checks for absent braces and labels below, so the test stops
    // here.
    ASSERT_FALSE(shipped.empty());
    TDog record(*file);
    RecallReportSubject(record, Pup());
    HtmlPedigree pedigree(record);
    const std::string page = ExpandTemplateText(shipped, pedigree);
    // An unclosed placeholder stays in the page as text, so opening braces left over would show
    // one.
    EXPECT_EQ(page.find("{{"), std::string::npos);
    EXPECT_EQ(pedigree.ConversionErrors(), 0);
    // The values come from the subject, a parent and a more distant ancestor, so the page must
    // fill in several generations.
    for (const std::string& value :
         {HtmlEscaped(Titled("Subject Pup")), HtmlEscaped(Titled("Sire One")), HtmlEscaped(Titled("Great Sire")),
          std::string("03/14/2005"), std::string("SP5"), std::string("Briard")})
        EXPECT_NE(page.find(value), std::string::npos) << value;
    // The fields most animals lack are left out, with their labels: the
    // template language cannot leave out a label whose value is empty.
    for (const char* label : {"Published", "Died", "Breeder", "Owner", "Eyes"})
        EXPECT_EQ(page.find(label), std::string::npos) << label;
}
