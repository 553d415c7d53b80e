"""What a player should see of the five levels.

Written down here, not read from the program: the suite checks the game
against these numbers.
Positions and sizes are twips, 15 to a pixel.
"""

from dataclasses import dataclass

TWIPS_PER_PIXEL = 15
PHOTO_WIDTH, PHOTO_HEIGHT = 330, 500
HOT_SPOT_SIZE = 13          # 195 twips
MARKER_SIZE = 27            # 405 twips
MARKER_BORDER = 3           # pixels
MARKER_OFFSET_TWIPS = 100   # the marker's corner lies up and left of the hot spot's

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREEN = (0, 255, 0)
RED = (255, 0, 0)


def px(twips):
    """Twips to whole pixels, rounded to the nearest (no layout value lies halfway)."""
    return int(twips / TWIPS_PER_PIXEL + 0.5)


@dataclass(frozen=True)
class Level:
    number: int
    caption: str
    count_label: tuple       # left, top of the label "Particolari mancanti: N" on the level screen (twips)
    pic_left: tuple          # left, top of PicLeft on the level screen (twips)
    pic_right: tuple         # left, top of PicRight on the level screen (twips)
    progress: tuple          # left, top, width, height of the time bar's frame (twips)
    marker_colour: tuple
    tick_ms: int
    miss_penalty: int
    points: int
    bonus: int
    hot_spots: tuple         # five (left, top) inside PicRight (twips)

    @property
    def completion_text(self):
        return f"LiVeLLo {self.number} CoMPLeTaTO!!"

    @property
    def time_out_text(self):
        return f"TeMPo SCaDuTo!\nVuoi RiCoMiNCiaRe iL LiVeLLo {self.number} ?!?"

    def hot_spot_px(self, i):
        """Hot spot i (0 to 4): its top-left corner in pixels of PicRight."""
        left, top = self.hot_spots[i]
        return px(left), px(top)

    def hot_spot_centre_px(self, i):
        """Hot spot i (0 to 4): its middle pixel, in pixels of PicRight."""
        hx, hy = self.hot_spot_px(i)
        return hx + HOT_SPOT_SIZE // 2, hy + HOT_SPOT_SIZE // 2

    def marker_px(self, i):
        """Marker i (0 to 4) when found: its top-left corner in pixels of PicRight."""
        left, top = self.hot_spots[i]
        return px(left - MARKER_OFFSET_TWIPS), px(top - MARKER_OFFSET_TWIPS)

    @property
    def time_out_seconds(self):
        """From the load: the first tick after 100 ms, then 100 more ticks."""
        return 0.1 + 100 * self.tick_ms / 1000.0


_LAYOUT_3_TO_5 = dict(count_label=(45, 0), pic_left=(45, 255), pic_right=(5040, 255),
                      progress=(0, 7785, 10000, 405))

LEVELS = (
    Level(1, "LuCeRNoVa - Livello 1", (0, 15), (50, 270), (5040, 270), (50, 7800, 9945, 405), BLACK,
          300, 3, 200, 2, ((1920, 720), (360, 2640), (2250, 1950), (3960, 2040), (2570, 3000))),
    Level(2, "LuCeRNoVa - Livello 2", (50, 0), (50, 255), (5045, 255), (5, 7785, 10000, 405), BLACK,
          280, 4, 250, 3, ((120, 6240), (120, 7120), (200, 2880), (3480, 6480), (2520, 900))),
    Level(3, "LuCeRNoVa - Livello 3", marker_colour=WHITE, tick_ms=260, miss_penalty=5, points=300, bonus=4,
          hot_spots=((4680, 5700), (720, 4800), (1440, 4440), (1320, 2820), (2950, 2850)), **_LAYOUT_3_TO_5),
    Level(4, "LuCeRNoVa - Livello 4", marker_colour=BLACK, tick_ms=240, miss_penalty=6, points=350, bonus=5,
          hot_spots=((4530, 330), (2160, 5520), (3840, 6100), (1920, 4650), (3960, 4230)), **_LAYOUT_3_TO_5),
    Level(5, "LuCeRNoVa - Livello 5", marker_colour=BLACK, tick_ms=220, miss_penalty=7, points=400, bonus=6,
          hot_spots=((4300, 7180), (2320, 6960), (4200, 6200), (2020, 2520), (4180, 4380)), **_LAYOUT_3_TO_5),
)


def level(number):
    return LEVELS[number - 1]


def missing_text(count):
    """The level screen's count of the differences still to find."""
    return f"Particolari mancanti: {count}"


def score_text(score):
    """The level screen's score while the level is played."""
    return f"Punteggio: {score}"


# Titles and texts of the windows around the levels: the splash, the main
# window, the message boxes, the solutions and the end screen.
MAIN_TITLE = ":: - TaLPiNeRCo v1.0"
END_TITLE = ":: - TaLPiNeRCo 1.0"
HELP_TITLE = ":: - Help's"
TIME_OUT_TITLE = "TaLPiNeRCo v1.0"
BOX_TITLE = ":: - TaLPiNerCo v1.0"     # completion, refusal and music boxes
PLAY_LABEL = "CLiCCaMi Qui CoN iL MouSe PeR GioCaRe..."
MSGBOX_CLOSE_LABEL = "Cliccami per uscire..."
HELP_REFUSAL = "Spiacenti, è possibile accedere alle soluzioni una sola volta!"
MUSIC_NOTICE = "Il progetto è in fase di lavorazione"
END_HEADLINE = "CoMPLiMeNTi Sei DaVVeRo uN CeCCHiNo FoRMiDaBiLe!!"
