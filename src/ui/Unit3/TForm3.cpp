/*
 * Builds the help window's text and shows it in one plain text box that fills the window.
 * HelpLines assembles a fixed header followed by one block per release entry. The constructor
 * joins those lines with newlines into the box. No layout manages the box, so resizeEvent keeps it
 * matched to the window's area by hand.
 */
#include "ui/Unit3/TForm3.h"

#include <QPalette>
#include <QPlainTextEdit>

#include "ui/Fonts.h"

namespace quelvant::ui {

QStringList TForm3::HelpLines() {
    // The separator line of 44 equals signs. It closes the header and is placed between release
    // blocks.
    const QString rule(44, QLatin1Char('='));
    QStringList lines{
        "<<Quelvant ver. 6>>",
        "",
        "This is a Tool to generate Calculated Spectra ",
        "based on the calculated oscilator strengths ",
        "(f values) that are written in an output file ",
        "of Gaussian 98/03/09. It is also possible to import ",
        "a data file in a simple text format which merely ",
        "contains energy and f values separated with tabs.",
        "An example data is also supplied within a single ",
        "ZIP file.",
        "",
        rule,
        "Quelvant",
        "Its source code and its README (building, use, ",
        "file formats) are kept in the project's repository.",
        "",
        "To report a problem, open an issue in the ",
        "project's repository and attach the log or table ",
        "you loaded, with the steps that led to it.",
        "Thank you for your help.",
        "",
        rule,
    };
    // One release entry: its heading label and its note lines. Only this function lists them.
    struct Release {
        const char* date;
        QStringList notes;
    };
    const Release releases[] = {
        {"2010-06-15",
         {"Additional Messages:", "", "Option reads a file containing the part of log file from a ",
          "TD-DFT calcultion in Gaussian 03 in the attached format.",
          "This is a quite convenient routine automatically generating ",
          "a table listing the detailed oscillator strengths for publication.",
          "It actually makes a TAB-separated file to be imported into ",
          "Word Excell to make your supporting information file.",
          "I hope it works well for your puposes.", "", "Unrestricted cases are now supported."}},
        {"2012-12-21",
         {"The output files for the unrestricted cases from the ",
          "Gaussian 09 version are somewhat different in format.",
          "Thus this version is applicable for the 09 version only.",
          "Please use the former version 4 for dealing with the ", "files from the 03 version.",
          ""}},
        {"2017-11-15",
         {"Some additional revisions are made to let the users ",
          "more effectively perform all the tasks required."}},
        {"2017-11-18",
         {"Some bugs fixed.", "Substantial changes made in many aspects.",
          "Reading routines improved. ",
          "Some necessary initialization routines added to avoid errors."}},
        {"2017-11-20", {"A minor modification has been done."}},
        {"2017-12-03", {"A slight revision given in the ESI saving routines."}},
    };
    // Taking the count from the array keeps the loop and the last-block test below in step with
    // the number of entries.
    const int count = static_cast<int>(std::size(releases));
    for (int i = 0; i < count; ++i) {
        // Each block opens with a blank line, a "Release  " heading (two spaces), and another
        // blank line, then its notes and a trailing blank line.
        lines << "" << QStringLiteral("Release  ") + QLatin1String(releases[i].date) << "";
        lines << releases[i].notes;
        lines << "";
        // The rule goes only between blocks, so the text ends on the last block's blank line. The
        // header already ends on a rule before the first block. With the six entries listed, this
        // adds five rules.
        if (i + 1 < count) lines << rule;
    }
    return lines;
}

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setObjectName("Form3");
    setWindowTitle("Help");
    // Closing this window is not counted toward ending the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(518, 525);
    move(360, 145);

    Memo1_ = new QPlainTextEdit(this);
    Memo1_->setObjectName("Memo1");
    Memo1_->setFont(Arial(13));
    Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The text area's base takes the button colour, so it reads as a panel rather than an input
    // field. Only this widget's palette changes.
    QPalette palette = Memo1_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    Memo1_->setPalette(palette);
    // The text is set once here. Anything typed into it stays in the widget and is never rebuilt
    // from HelpLines.
    Memo1_->setPlainText(HelpLines().join(QLatin1Char('\n')));
    // rect() is in the widget's own coordinates, so this covers the whole client area. No layout
    // is set, so the geometry must be set by hand.
    Memo1_->setGeometry(rect());
}

void TForm3::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then the box is re-fitted. Without this the box would keep the
    // constructor's size.
    QWidget::resizeEvent(event);
    Memo1_->setGeometry(rect());
}

}  // namespace quelvant::ui
