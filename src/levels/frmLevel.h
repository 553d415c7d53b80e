#pragma once

#include "levels/LevelTable.h"
#include "platform/Form.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <array>
#include <cstdint>

class GameTimer;
class Label;
class PictureBox;
class QMdiArea;
class Shape;

// A level screen: the pair of photos, the count and score labels, the time
// bar and the level's clock, shown inside the container it is given (the
// main window's client area).  The five level screens are this one kind,
// each bound to its row of the level table.
class frmLevel : public Form {
    Q_OBJECT

public:
    frmLevel(int level, QMdiArea* container);

    const LevelRow& row() const { return m_row; }

    void ResettaCerchietti();
    void TrovatoFalse();
    void UpdateProgress(float Percentage);
    void StartAndStopProgress();
    void AggiornaParticolare();
    void AggiornaPunteggio();

    // The handlers, as the toolkit calls them.
    void lblFind_Click(int index);  // 0 to 4 for lblFind1 to lblFind5
    void PicLeft_Click();
    void PicRight_Click();
    void tmrUpdate_Timer();

    // Controls of the layout.
    PictureBox* PicLeft;
    PictureBox* PicRight;
    GameTimer* tmrUpdate;
    Label* lblParticolari;
    Label* lblLivello;
    Label* lblScore;
    PictureBox* picProgress;
    PictureBox* picProgressSlide;
    std::array<Shape*, 5> shpFind;
    std::array<Label*, 5> lblFind;

    // Per-screen state: 16-bit counters and flags (VbFalse, VbTrue).
    std::array<std::int16_t, 5> Found{};
    std::int16_t Ticks = 0;
    std::int16_t LevelDone = 0;
    std::int16_t Missing = 0;
    std::int16_t Score = 0;

    QMdiSubWindow* subWindow() const { return m_window; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    QWidget* windowWidget() override;
    void detachWindow() override;

private:
    void leaveLevel();

    const LevelRow& m_row;
    QPointer<QMdiSubWindow> m_window;
};
