#include "values/expand_params.h"

#include <gtest/gtest.h>

#include <set>

#include "text/faults.h"
#include "script_fixture.h"
#include "values/expansion_cache.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

// A character whose values depend on the process they are read from. A
// word read once in a batch is not read again from it.
class FakeCharacter : public ClientValues {
public:
    struct WordBatch : Batch {
        std::set<Reserved> read;
    };
    std::unique_ptr<Batch> newBatch() override { return std::make_unique<WordBatch>(); }
    std::optional<std::string> read(Reserved w, int skill, platform::RawProcess process, int,
                                    Batch* batch) override {
        std::lock_guard lock(mutex);
        if (!batch || static_cast<WordBatch*>(batch)->read.insert(w).second) ++reads;
        if (w == Reserved::Name) return std::string("Bob");
        if (w == Reserved::Hits) return std::to_string(40 + process);
        if (w == Reserved::Skills) return std::to_string(skill * 100 + 300);
        return std::nullopt;  // everything else fails to read
    }
    bool write(Reserved, platform::RawProcess, int, uint32_t) override { return true; }
    std::optional<std::string> lookupRecord(Reserved, std::string_view) override { return std::nullopt; }
    std::mutex mutex;
    int reads = 0;
};

class ExpandParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        t = fx.slot(0);
        other = fx.slot(2);
        fx.runtime.clientValues = &character;
        t->RunClientProcess = 1;
        other->ClientProcess = 2;
        t->Vars.setNum("i", 5);
        t->Vars.setNum("a", 7);
        t->Vars.setStr("s", "#a");
        t->Vars.setStr("r", "$r");  // refers to itself
        t->Vars.setElement("a", 1, 1, "544");
        t->Vars.setElement("a", 1, 2, "800");
        t->Vars.setElement("a", 3, 2, "x32");
        t->Vars.setElement("b", 1, 1, "3");
        other->Vars.setNum("i", 9);
        fx.desktop.setLocalTime({2026, 12, 3, 9, 5, 7, 0});
    }
    std::string Expand(const std::string& line, int n) { return ExpandParams(*t, line, n); }

    testing::ScriptFixture fx;
    FakeCharacter character;
    std::shared_ptr<TScanThread> t, other;
};

TEST_F(ExpandParamsTest, Table) {
    struct Case {
        const char* line;
        int n;
        const char* expected;
    } cases[] = {
        {"SAY Hello", 0, "say"},
        {"say #i.2 and #i", -1, "9 and 5"},
        {"say #I", 1, "5"},
        {"say $s", 1, "7"},  // a string's text is expanded in turn
        {"say #unknown", 1, "#unknown"},
        {"say %a [1]", -1, "544800"},
        {"say %a [1 2]", -1, "800"},
        {"say %a [#i 2]", -1, ""},  // (5, 2) lies outside the array
        {"say %a [%b [1] 2]", -1, "x32"},  // the inner reference is read first
        {"say %nothing [1]", -1, "%nothing [1]"},
        {"say 010", 1, "0x010"},
        {"say 010", -1, "010"},
        {"say \"a b\"", -1, "a b"},
        {"say \"a b\"", 1, "\"a b"},
        {"say \"a\" \"b\"", -1, "\"a\" \"b\""},
        {"say \"#i\"", -1, "#i"},  // quoted references stay
        {"say hits", 1, "41"},
        {"say maxhits", 1, "maxhits"},
        {"say HITS.2 hits", -1, "42 41"},
        {"say lastmsg", 1, "error"},
        {"say gold", 1, "-1"},
        {"say name", 1, "Bob"},
        {"exec notepad.exe #name name", -1, "notepad.exe Bob name"},
        {"say findwindow x", -1, " x"},
        {"say random x", -1, " x"},
        {"say skills [Animal Lore]", -1, "500"},
        {"say skills [animallore]", -1, "500"},
        {"say skills [2]", -1, "500"},
        {"say skills [1+1]", -1, "500"},
        {"say skills [Unknown]", -1, "-1"},
        {"say skills [99]", -1, "-1"},
        {"say spellname [3]", -1, "Heal"},
        {"say spellname [x]", -1, "Clumsy"},
        {"say hour min sec", -1, "9 05 07"},
        {"say day month year", -1, "03 12 2026"},
        {"say hour:min", -1, "hour:min"},  // ":" belongs to the word
        {"set #a #i", 1, "#a"},
        {"set #a #i", 2, "5"},
        {"for #i 1 #i", 1, "#i"},
        {"get mouse_pos #i", 2, "#i"},
        {"drag 1 2 3 4 #i", 5, "5"},
        {"say 1 2 3 4 #i", 5, "#i"},
        {"say $r", 1, "$r"},  // bounded: stops re-expanding itself
    };
    for (const auto& c : cases) EXPECT_EQ(Expand(c.line, c.n), c.expected) << c.line << " n=" << c.n;
}

// A template gives what the full expansion gives. Names that merely hold
// a reserved word ("#point" holds "int", "#mins" "min") and strings keep
// their templates; a whole reserved word, or a string whose value holds a
// reference or a quote, is worked out in full.
TEST_F(ExpandParamsTest, TemplatesGiveWhatTheFullExpansionGives) {
    t->Vars.setNum("point", 3);
    t->Vars.setNum("mins", 4);
    t->Vars.setStr("w", "ab");
    t->Vars.setStr("q", "a\"b");
    const struct {
        const char* line;
        int n;
        bool templated;
    } cases[] = {
        {"say #point #mins #index", -1, true},
        {"say #maxhits.0 #warn today strong", -1, true},
        {"say #pointhits hits", -1, false},   // "hits" stands alone
        {"say x.hits", -1, true},             // "." is a word character: one word
        {"say #i hits.2", -1, false},
        {"say $w$w #point", -1, true},
        {"say \"$w\" $w", -1, true},
        {"say $s and $w", -1, true},          // $s holds "#a": read in full when it runs
        {"say $q $w", -1, true},              // $q holds a quote
        {"say $nosuch.0 x", -1, true},
        {"say $w %a [1] %a [#i 2]", -1, true},  // arrays are read from the text built
        {"exec #hits #point", -1, false},     // the program commands replace "#hits"
        {"exec #hitsx #point", -1, true},
    };
    for (const auto& c : cases) {
        const ParamTemplate p = CompileParam(c.line, c.n);
        fx.runtime.literal = true;
        const std::string full = Expand(c.line, c.n);
        fx.runtime.literal = false;
        EXPECT_EQ(Expand(c.line, c.n), full) << c.line;
        if (p.kind != ParamTemplate::Kind::Full) {
            if (auto text = RunParamTemplate(*t, p)) EXPECT_EQ(*text, full) << c.line;
        }
        EXPECT_EQ(p.kind != ParamTemplate::Kind::Full, c.templated) << c.line;
    }
}

TEST_F(ExpandParamsTest, DelimiterJoinsARow) {
    t->Delimiter = " ";
    EXPECT_EQ(Expand("say %a [1]", -1), "544 800");
    EXPECT_EQ(Expand("say delimiter", -1), " ");
    t->Vars.setElement("c", 1, 2, "z");  // row 1 is "", "z": no delimiter before the first text
    EXPECT_EQ(Expand("say %c [1]", -1), "z");
}

TEST_F(ExpandParamsTest, ClientValuesAreReadOncePerExpansion) {
    EXPECT_EQ(Expand("say hits hits hits", -1), "41 41 41");
    EXPECT_EQ(character.reads, 1);
    EXPECT_EQ(Expand("say hits.2 hits.2", -1), "42 42");  // another slot: always afresh
    EXPECT_EQ(character.reads, 3);
}

TEST_F(ExpandParamsTest, RandomDrawsBelowItsBound) {
    for (int i = 0; i < 50; ++i) {
        const int v = std::stoi(Expand("say random (2+3)", -1));
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 5);
    }
    EXPECT_EQ(Expand("say random (#i - 5)", -1), "0");
    EXPECT_THROW(Expand("say random (abc)", -1), EConvertError);
}

TEST_F(ExpandParamsTest, MissingSlotIsAFault) {
    EXPECT_THROW(Expand("say #i.7", 1), EExternal);
    EXPECT_THROW(Expand("say hits.7", 1), EExternal);
    EXPECT_EQ(Expand("say #i.x", 1), "#i.x");
}

TEST_F(ExpandParamsTest, NestingIsBoundedWithAFault) {
    // Each bracket level expands its argument as a text of its own; deep
    // nesting ends the line with a fault instead of exhausting the stack.
    std::string deep = "5";
    for (int i = 0; i < 2600; ++i) deep = "random (" + deep + ")";
    EXPECT_THROW(Expand("say " + deep, -1), EExternal);
    std::string skills = "1";
    for (int i = 0; i < 2600; ++i) skills = "skills [" + skills + "]";
    EXPECT_THROW(Expand("say " + skills, -1), EExternal);
    std::string shallow = "5";
    for (int i = 0; i < 10; ++i) shallow = "random (" + shallow + ")";
    EXPECT_EQ(Expand("say " + shallow, -1), "0");  // random (1) draws 0, and so on outwards
}

TEST_F(ExpandParamsTest, LongLinesExpandInOnePass) {
    // 200 KB of references: each is replaced, quoted ones are not, and the
    // arrays inside another's brackets are read inner first.
    std::string line = "say ", expected;
    for (int i = 0; i < 20000; ++i) {
        line += "#i#a\"%a [1 2]\"%a [%b [1] 2]";
        expected += "57\"%a [1 2]\"x32";
    }
    EXPECT_EQ(Expand(line, -1), expected);
    std::string hits = "say";
    for (int i = 0; i < 20000; ++i) hits += " hits";
    EXPECT_EQ(Expand(hits, -1).size(), 20000u * 3 - 1);
}

TEST_F(ExpandParamsTest, StoppedSlotEndsALongExpansion) {
    std::string line = "say ";
    for (int i = 0; i < 50000; ++i) line += "#q";
    t->StopFlag = true;
    EXPECT_THROW(Expand(line, -1), StopRequested);
}

TEST(RandomGenerator, FollowsTheSeedFormula) {
    RandomGenerator g(1);
    // seed 1 -> 134775814; (134775814 * 1000) >> 32 = 31
    EXPECT_EQ(g.draw(1000), 31);
    EXPECT_EQ(g.draw(0), 0);
}

}  // namespace
}  // namespace tamrel
