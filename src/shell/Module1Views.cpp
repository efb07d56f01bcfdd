/*
 * Closes the open database and unloads the views built on it, reaching each view only through
 * hostedView. CloseDatabase opens the new-database view when nothing is open. Otherwise it asks,
 * unless SilentClose is set, and then runs CloseSteps. CloseSteps clears the path, tab caption and
 * file menus, then unloads the views and resets the open, creating and user state. FillKeyList
 * packs the keywords, then refills the list of a view that is already loaded.
 */
#include "shell/Module1Views.h"

#include "platform/core/UiServices.h"
#include "shell/Form.h"
#include "shell/frmMain.h"

#include <QListWidget>

namespace Module1 {

void UnloadSearchAndReports() {
    hostedView(View::Reports).Unload();
    hostedView(View::Search).Unload();
    SrchFlg = false;
    SrchSQL.clear();
}

void UnloadFileViews() {
    SetCurRecID(0);
    hostedView(View::Entry).Unload();
    UnloadSearchAndReports();
}

bool ConfirmClose() {
    const QString prompt = "Do you want to close current database: " + CurrentDBPath + "?" + "\r\n" + "\r\n" +
                           "Make sure current changes have been saved. ";
    if (vb::MsgBox(prompt, vb::vbOKCancel | vb::vbQuestion, QStringLiteral("Close Database")) == vb::vbCancel) {
        // Only Cancel writes CloseConfirmed here; OK leaves it for CloseSteps, which sets it true.
        CloseConfirmed = false;
        return false;
    }
    return true;
}

void CloseSteps() {
    frmMain* main = frmMain::existing();
    CurrentDBPath.clear();
    // With no main window, the tab and menus are skipped, but the shared state is still cleared.
    if (main) {
        main->SetTabCaption(4, QString());
        main->SetMenuVisible(frmMain::Menu::ScrConfig, false);
        main->SetMenuVisible(frmMain::Menu::UserMaint, false);
    }
    UnloadFileViews();
    hostedView(View::NewDatabase).Unload();
    DBOpen = false;
    CreatingDB = false;
    CloseConfirmed = true;
    SetCurrentUser(QString());
    SetCurrentUserLevel(QString());
}

void CloseDatabase() {
    // With nothing open, the command shows the new-database view instead of closing anything.
    if (!DBOpen) {
        hostedView(View::NewDatabase).SetFocus();
        return;
    }
    // SilentClose skips the question, as Save As does before it opens its copy.
    if (!SilentClose && !ConfirmClose()) return;
    CloseSteps();
}

void SearchAgainAfterDelete() { hostedView(View::Search).SearchAgain(); }

int FillKeyList(QStringList& keywords, const QString& window) {
    const int d = PackKeywords(keywords);
    // n is the last index read: 10 keywords with d = 3 gives n = 6, so indices 0 to 6 are read.
    const int n = int(keywords.size()) - 1 - d;
    // The views fill their own lists while they load; a view that is not loaded is not loaded for this.
    QListWidget* list = nullptr;
    if (window == QLatin1String("DataInput") || window == QLatin1String("Search")) {
        Form& view = hostedView(window == QLatin1String("Search") ? View::Search : View::Entry);
        if (view.IsLoaded()) list = view.KeywordListBox();
    }
    if (list) {
        list->clear();
        for (int i = 0; i <= n; ++i)
            if (!keywords[i].isEmpty()) list->addItem(keywords[i]);
    }
    return d;
}

}  // namespace Module1
