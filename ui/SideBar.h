#pragma once
// The main window's side bar: the group bar `GrPrinc` (groups of command buttons, one group
// open at a time) above a black panel with the supplier's emblem, name and web address.

#include <QWidget>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace korva::ui {

class GroupBar : public QWidget {
    Q_OBJECT
public:
    explicit GroupBar(QWidget* parent = nullptr);

    // Adds a group with its caption; returns its index.
    int addGroup(const QString& objectName, const QString& caption);
    // Adds a command button to a group; the button is named `objectName`.
    QPushButton* addButton(int group, const QString& objectName, const QString& caption);

    void collapseAll();
    void openGroup(int group);
    bool isGroupOpen(int group) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Group {
        QPushButton* header;
        QWidget* body;
        QVBoxLayout* buttons;
    };
    void toggle(int group);

    QVBoxLayout* layout_;
    std::vector<Group> groups_;
};

class SideBar : public QWidget {
    Q_OBJECT
public:
    explicit SideBar(QWidget* parent = nullptr);
    GroupBar* groupBar() const { return groupBar_; }

private:
    GroupBar* groupBar_;
};

}  // namespace korva::ui
