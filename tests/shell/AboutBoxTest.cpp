/*
 * Opens the about window modelessly, checks its texts, then clicks its two buttons in turn.
 */
#include "MsgBoxScript.h"
#include "TestSupport.h"
#include "frmAbout.h"

TEST(AboutBox, ShowsTitleAndVersionAndHasNoSystemInformationTool)
{
    frmAbout w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Lumora"));
    EXPECT_EQ(w.lblTitle->text(), "Lumora");
    EXPECT_EQ(w.lblVersion->text(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ 6.1.3"));
    {
        MsgBoxScript script;
        // Set before the click, since the click itself brings up the message.
        script.expect(QString::fromUtf8(sysInfoUnavailableMessage), Msg::OK, "Lumora", Msg::OKOnly);
        w.cmdSysInfo->click();
    }
    // Answering the message must leave the window loaded.
    EXPECT_TRUE(w.isLoaded());
    w.cmdOK->click();
    EXPECT_FALSE(w.isLoaded());
}
