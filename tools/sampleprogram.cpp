// Writes a sample weekly program as a program file and a picture of its week view, both from
// the same points: the README's picture, and a file to load in the tool by hand.
//   tepidora-sample-program [--picture FILE.png] [--program FILE.wk]
#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include "app/application.h"
#include "common/weekminute.h"
#include "programs/programfile.h"
#include "programs/programmodel.h"
#include "programs/weekview.h"

namespace {
constexpr int Wednesday = 2;

// A household's week: warm mornings and evenings on working days, a long lunch at home on
// Wednesday, late and warm weekends, cool nights.
ProgramPointList sampleWeek()
{
    ProgramPointList week;
    const auto at = [&week](int day, int hour, int minute, int tenths) {
        Programs::SetProgramPoint(week, day * MinutesPerDay + hour * 60 + minute, tenths);
    };
    for (int day = 0; day < 5; ++day) {
        at(day, 6, 0, 200);
        at(day, 8, 0, 165);
        at(day, 17, 30, 210);
        at(day, 23, 0, 155);
    }
    at(Wednesday, 12, 0, 205);
    at(Wednesday, 14, 30, 165);
    for (const int day : {5, 6}) {
        at(day, 8, 30, 215);
        at(day, 23, 30, 160);
    }
    Programs::SortProgram(week);
    return week;
}

bool writePicture(const ProgramPointList &program, const QString &fileName)
{
    WeekView view;
    view.ShowProgram(program, true);
    view.resize(820, 430);
    view.show();
    // A band chosen, as the keyboard or a click leaves it: Wednesday's lunch.
    const auto &bands = view.Chart()->Bands().bands;
    for (std::size_t i = 0; i < bands.size(); ++i)
        if (bands[i].row == Wednesday && bands[i].start == 12 * 60)
            view.Chart()->SetCurrentBand(int(i));
    return view.grab().save(fileName, "PNG");
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ApplyVisualStyle(app);

    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"picture", "Writes the week view as a PNG picture.", "file"});
    options.addOption({"program", "Writes the program as a program file (.wk).", "file"});
    options.process(app);

    QTextStream err(stderr);
    const ProgramPointList week = sampleWeek();
    if (options.isSet("picture") && !writePicture(week, options.value("picture"))) {
        err << "cannot write " << options.value("picture") << Qt::endl;
        return 1;
    }
    if (options.isSet("program")) {
        const Programs::ProgramFileResult result = Programs::SaveProgramFile(week, options.value("program"));
        if (result.status != Programs::ProgramFileStatus::Ok) {
            err << Programs::ProgramFileMessage(result, options.value("program")) << Qt::endl;
            return 1;
        }
    }
    return 0;
}
