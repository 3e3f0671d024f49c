// The "Select UO server" tool: login.cfg lines as rows and back, and the
// messages of Reload and Save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/messages.h"
#include "platform/sim/sim_desktop.h"
#include "shell/server_list.h"
#include "temp_folder.h"

namespace tamrel {
namespace {

namespace fs = std::filesystem;

TEST(LoginCfg, ServerLinesBecomeRows) {
    struct Case {
        const char* line;
        bool kept;
        LoginServerRow row;
    };
    const Case cases[] = {
        {"LoginServer=login.example.com,2593", true, {true, "login.example.com", "2593", ""}},
        {";LoginServer=10.0.0.1,7775//test", true, {false, "10.0.0.1", "7775", "test"}},
        {"loginserver=host, 7775 //my shard", true, {true, "host", "7775", "my shard"}},
        {"; old LOGINSERVER=a,1b2//x", false, {}},  // "1b2" is no integer
        {"LoginServer=host,abc", false, {}},
        {"LoginServer=host", false, {}},  // no port at all
        {"Something else=1,2", false, {}},
        {"LoginServer=host,:2593;", true, {true, "host", "2593", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto rows = ParseLoginCfg(c.line);
        ASSERT_EQ(rows.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(rows[0], c.row);
        }
    }
}

TEST(LoginCfg, RowsWrittenBackInTheirOrder) {
    const auto rows = ParseLoginCfg(
        "; comment line\r\n;LoginServer=10.0.0.1,7775//test\r\nLoginServer=login.example.com,2593\nLoginServer=x,abc\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(FormatLoginCfg(rows), ";LoginServer=10.0.0.1,7775 //test\r\nLoginServer=login.example.com,2593\r\n");
    // A written file reads back as the same rows.
    EXPECT_EQ(ParseLoginCfg(FormatLoginCfg(rows)), rows);
    // Rows whose port is no integer (an added empty line) are not written.
    EXPECT_EQ(FormatLoginCfg({{true, "a", "", ""}, {false, "b", "12x", "d"}}), "");
    EXPECT_EQ(CleanPort(" :2593; "), "2593");
    EXPECT_EQ(CleanPort("abc"), "");
}

class ServerListFiles : public ::testing::Test {
protected:
    ServerListFiles() {
        folder = testing::FreshTempFolder("tamrel_login_");
    }
    ~ServerListFiles() override { fs::remove_all(folder); }

    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
    platform::sim::SimDesktop desktop;
    Messages messages{1000};
    ServerList list{desktop.files(), [this](int n) { return messages.text(n); }};
};

TEST_F(ServerListFiles, ReloadEditAndSave) {
    std::ofstream(folder / "login.cfg", std::ios::binary)
        << ";LoginServer=10.0.0.1,7775//test\r\nLoginServer=login.example.com,2593\r\n";
    ASSERT_TRUE(list.reload(folder.string()).ok);
    ASSERT_EQ(list.rows().size(), 2u);
    EXPECT_FALSE(list.rows()[0].active);

    list.toggleMark(0);
    list.moveRow(1, 0);  // dragged to the top
    list.addLine();
    list.setCell(2, 1, "new.host");
    list.setCell(2, 2, "1234");
    ASSERT_TRUE(list.save(folder.string() + "/").ok);  // a folder with its separator
    EXPECT_EQ(Read(folder / "login.cfg"),
              "LoginServer=login.example.com,2593\r\nLoginServer=10.0.0.1,7775 //test\r\n;LoginServer=new.host,1234\r\n");
}

TEST_F(ServerListFiles, MessagesOfAMissingPathFileOrFailedSave) {
    EXPECT_EQ(list.reload("").message, "Enter UO path and press Reload");
    EXPECT_EQ(list.save("").message, "Enter UO path and press Reload");
    const auto missing = list.reload(folder.string());
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "File login.cfg not found in " + folder.string());

    // login.cfg is a folder: nothing can replace it, and the save says where.
    fs::create_directory(folder / "login.cfg");
    list.addLine();
    list.setCell(0, 2, "2593");
    const auto saved = list.save(folder.string());
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message,
              "Can't save changes into file " + folder.string() + desktop.files().separator() + "login.cfg");
    EXPECT_TRUE(fs::is_directory(folder / "login.cfg"));
    EXPECT_FALSE(list.reload(folder.string()).ok);
}

}  // namespace
}  // namespace tamrel

namespace tamrel {
namespace {

// login.cfg as editors save it: every server row is read as in the plain
// file, and Save writes the file back in the form it came in.
TEST_F(ServerListFiles, FilesAsEditorsSaveThem) {
    const std::string plain = "LoginServer=a.example.com,2593\r\n;LoginServer=b.example.com,7775\r\n";
    std::string utf16 = "\xFF\xFE";
    for (char c : plain) {
        utf16 += c;
        utf16 += '\0';
    }
    const std::string forms[] = {
        "\xEF\xBB\xBF" + plain,
        "LoginServer=a.example.com,2593\r;LoginServer=b.example.com,7775\r",
        utf16,
    };
    const std::vector<LoginServerRow> rows = {{true, "a.example.com", "2593", ""},
                                              {false, "b.example.com", "7775", ""}};
    for (const std::string& bytes : forms) {
        std::ofstream(folder / "login.cfg", std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_TRUE(list.reload(folder.string()).ok);
        EXPECT_EQ(list.rows(), rows);
        ASSERT_TRUE(list.save(folder.string()).ok);
        const std::string saved = Read(folder / "login.cfg");
        EXPECT_EQ(saved.substr(0, 2), bytes.substr(0, 2));  // the same byte-order mark, or none
        ASSERT_TRUE(list.reload(folder.string()).ok);
        EXPECT_EQ(list.rows(), rows);
    }
    // A file that cannot be read whole is not read, and so never saved over.
    const std::string broken = "\xEF\xBB\xBFLoginServer=\xE4\xB8\xAD,2593\r\n";
    std::ofstream(folder / "login.cfg", std::ios::binary | std::ios::trunc) << broken;
    const auto refused = list.reload(folder.string());
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("has no Windows-1251 form"), std::string::npos) << refused.message;
    EXPECT_FALSE(list.save(folder.string()).ok);  // the rows on show are another file's
    EXPECT_EQ(Read(folder / "login.cfg"), broken);
}

}  // namespace
}  // namespace tamrel
