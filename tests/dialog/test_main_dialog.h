// The main dialog as tests drive it: its controls by identifier, and the
// conversion of one file replaceable by the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "res/resource_ids.h"
#include "shell/dlg_lumetra.h"

class TestMainDialog : public CDlgLumetra {
public:
    // Converts in place of the engine when set.
    std::function<int(const char* pdfPath, const char* dwgPath)> convert;

    QTreeWidget* List() const { return Control<QTreeWidget>(*this, IDC_FILE_LIST); }
    QLineEdit* OutputField() const { return Control<QLineEdit>(*this, IDC_OUTPUT_FOLDER); }
    QPushButton* Button(int id) const { return Control<QPushButton>(*this, id); }
    void Click(int id) const { Button(id)->click(); }

    // The texts of one column, row by row.
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < List()->topLevelItemCount(); ++row)
            texts.push_back(List()->topLevelItem(row)->text(column).toStdString());
        return texts;
    }
    std::vector<std::string> Paths() const { return Column(0); }
    std::vector<std::string> Statuses() const { return Column(1); }

    // Whether every action button is enabled (all) or disabled (none).
    bool ActionButtonsEnabled(bool enabled) const
    {
        for (int id : {IDC_ADD_FILE, IDC_ADD_FOLDER, IDC_REMOVE_FILE, IDC_REMOVE_ALL, IDC_BROWSE, IDC_CONVERT})
            if (Button(id)->isEnabled() != enabled)
                return false;
        return true;
    }

protected:
    int ConvertFile(const char* pdfPath, const char* dwgPath) override
    {
        return convert ? convert(pdfPath, dwgPath) : CDlgLumetra::ConvertFile(pdfPath, dwgPath);
    }
};
