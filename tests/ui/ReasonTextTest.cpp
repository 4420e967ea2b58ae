// The words a row refused because of its drive is shown with: what to change, naming the kind
// of drive and the character, the ending or the limit.

#include <QtTest>

#include "fileops/DriveRules.h"
#include "ui/ReasonText.h"

// Checks the sentence ReasonText gives for a refused row, one table row per wording. The file
// system type and the boot sector's family go through RulesForFileSystem to make the drive's
// rules, while the reason and character go straight into a hand-made PlanRow. Declaring the
// metatype lets RowReason travel through QVariant as a test column, so it has to stand before the
// first addColumn that uses it.
Q_DECLARE_METATYPE(RowReason)

class ReasonTextTest : public QObject {
    Q_OBJECT

private slots:
    void driveRefusal_data();
    void driveRefusal();
};

void ReasonTextTest::driveRefusal_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("bootSector");  // a DriveFamily
    QTest::addColumn<RowReason>("reason");
    QTest::addColumn<char>("character");
    QTest::addColumn<QString>("expected");

    // The family crosses the table as an int, because only RowReason is declared as a metatype
    // here; driveRefusal() casts it back.
    const int ordinary = static_cast<int>(DriveFamily::Ordinary);
    const int exfat = static_cast<int>(DriveFamily::Exfat);
    QTest::newRow("colon on FAT") << "vfat" << ordinary << RowReason::DriveCannotHoldCharacter
                                  << ':' << "a FAT drive cannot hold \":\" in a name";
    // The type "fuseblk" goes with an exFAT boot sector here, and the text must say exFAT. A
    // double quote is shown inside single quotes, unlike the colon above.
    QTest::newRow("quote on exFAT") << "fuseblk" << exfat << RowReason::DriveCannotHoldCharacter
                                    << '"' << "an exFAT drive cannot hold '\"' in a name";
    // With an ordinary family, the type "exfat" alone must lead to the exFAT wording.
    QTest::newRow("control character")
        << "exfat" << ordinary << RowReason::DriveCannotHoldControlCharacter << '\0'
        << "an exFAT drive cannot hold a control character in a name";
    QTest::newRow("dot at the end") << "vfat" << ordinary << RowReason::NameEndsInDot << '\0'
                                    << "a FAT drive cannot hold a name that ends in a dot";
    QTest::newRow("space at the end") << "fuseblk" << exfat << RowReason::NameEndsInSpace << '\0'
                                      << "an exFAT drive cannot hold a name that ends in a space";
    QTest::newRow("letters on fusefat")
        << "fuse.fusefat" << ordinary << RowReason::DriveTakesOnlyAscii << '\0'
        << "this FAT drive (through fusefat) cannot hold letters beyond plain ASCII in a name";
    QTest::newRow("not UTF-8")
        << "fuseblk" << exfat << RowReason::NameNotUtf8 << '\0'
        << "an exFAT drive holds only names in UTF-8 text; this one has other bytes";
    // This row and the next differ only in the type, yet the same 255 is counted in characters on
    // vfat and in bytes on ext4.
    QTest::newRow("too long in units")
        << "vfat" << ordinary << RowReason::TooLongForDrive << '\0'
        << "the name is longer than the 255 characters a FAT drive can hold";
    QTest::newRow("too long in bytes")
        << "ext4" << ordinary << RowReason::TooLongForDrive << '\0'
        << "the name is longer than the 255 bytes this drive can hold";
}

void ReasonTextTest::driveRefusal() {
    QFETCH(QString, type);
    QFETCH(int, bootSector);
    QFETCH(RowReason, reason);
    QFETCH(char, character);
    QFETCH(QString, expected);
    const DriveRules drive = RulesForFileSystem(type.toStdString(), "rw",
                                                static_cast<DriveFamily>(bootSector), 255, false);
    // The new name breaks no rule itself: the conflict and its reason are set by hand, so the
    // wording is tested apart from the planning.
    const PlanRow row{.OldName = "a.mp3",
                      .NewName = "b.mp3",
                      .Outcome = {RowState::Conflict, reason, RowLink::Alone},
                      .Character = character};
    const RowOutcome& report = row.Outcome;

    QCOMPARE(QString::fromStdString(ReasonText(report, row, {}, "/music", drive)), expected);
}

// Only strings are compared, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(ReasonTextTest)
#include "ReasonTextTest.moc"
