#!/usr/bin/env python3
"""Writes the puzzle screen (content/scenes/puzzle.json) and its small templates.

The screen has a hundred level buttons and many repeated pieces, so it is kept here as a short
description and written out as scene data. Edit this file, run it from the repository's root, and
commit both:   python3 tools/scenes/puzzle_scene.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")

INK = "#3B2F2F"
PAPER = "#FFF4DC"
CARD = "#FFFBF0"
WHITE = "#FFFFFF"
GREEN = "#30A46C"
GOLD = "#F5B82E"
BLUE = "#3E63DD"
RED = "#E5484D"
TOTAL_LEVELS = 100


# --- building blocks -------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=(0, 0, 0, 0)):
    """Fills the parent, less (left, bottom, right, top)."""
    left, bottom, right, top = inset
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(bottom + top)]}


def image(sprite, color=None, raycast=False, preserve=False):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    if color:
        c["color"] = color
    if preserve:
        c["preserveAspect"] = True
    return c


def label(text, size=44, color=INK, align="center", bold=False, wrap=True):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align,
            "bold": bold, "wrap": wrap, "raycastTarget": False}


def obj(name, components, children=None, id=None, active=True, tag=None):
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def call(target, method, component=None, arg=None):
    b = {"target": {"ref": target}, "method": method}
    if component:
        b["component"] = component
    if arg is not None:
        b["arg"] = arg
    return b


def button(*bindings, sound=False):
    return {"type": "Button", "playClickSound": sound, "onClick": list(bindings)}


def ref(id):
    return {"ref": id}


def text_key(label_id, key):
    """A label whose text comes from the text table, in the player's language."""
    return {"type": "TextCanvas", "text": ref(label_id), "key": key}


def icon_button(name, icon, pos, anchor, binding, size=132, id=None):
    bindings = binding if isinstance(binding, list) else [binding]
    return obj(name, [rect(pos, (size, size), anchor), image("art/puzzle/hud_button", raycast=True),
                      button(*bindings)],
               [obj("Icon", [rect((0, 4), (size * 0.62, size * 0.62)), image(icon, preserve=True)])], id=id)


def text_button(name, caption_id, caption, key, sprite, pos, size, binding, icon=None, id=None, active=True,
                extra=None):
    """A wide button with a caption from the text table (and an optional icon on its left)."""
    children = []
    text_x = 0
    if icon:
        children.append(obj("Icon", [rect((70, 6), (84, 84), (0, 0.5)), image(icon, preserve=True)]))
        text_x = 40
    children.append(obj("Label", [rect((text_x, 6), (size[0] - 60 - 2 * abs(text_x), size[1] - 20)),
                                  label(caption, 46, WHITE, bold=True)]
                        + ([text_key(caption_id, key)] if key else []), id=caption_id))
    comps = [rect(pos, size), image(sprite, raycast=True), button(binding)] + (extra or [])
    return obj(name, comps, children, id=id, active=active)


def blocker(name, id, alpha=0.45):
    """A dimmed full-screen layer that takes every press behind a panel."""
    return obj(name, [stretch(), image("", "#1B1410", raycast=True),
                      {"type": "CanvasGroup", "alpha": alpha}], id=id, active=False)


def column(children, name="Column"):
    """The screen's 1080-wide middle column: the whole width on a phone, centred on a desktop."""
    return obj(name, [stretch(), {"type": "MaxWidth", "maxWidth": 1080}], children)


# --- the screen's parts ----------------------------------------------------------------------

def top_bar():
    return obj("TopBar", [rect((0, -28), (0, 150), (0, 1), (1, 1), (0.5, 1))], [
        icon_button("Menu", "art/puzzle/icon_menu", (96, 0), (0, 0.5), call("game", "ShowMenuScreen")),
        icon_button("Levels", "art/puzzle/icon_levels", (244, 0), (0, 0.5), call("game", "ShowLevelSelector")),
        obj("LevelBadge", [rect((0, 0), (300, 110)), image("art/puzzle/pill")], [
            obj("Text", [rect((0, 4), (280, 100)), label("Level {0}", 48, INK, bold=True),
                         text_key("levelText", "level_title")], id="levelText"),
        ]),
        obj("Keys", [rect((-130, 0), (236, 110), (1, 0.5)), image("art/puzzle/pill")], [
            obj("Icon", [rect((62, 2), (84, 84), (0, 0.5)), image("art/puzzle/key", preserve=True)]),
            obj("Balance", [rect((-60, 4), (110, 100), (1, 0.5)), label("3", 52, INK, bold=True)],
                id="keyBalanceText"),
        ]),
    ])


def question():
    """The question; a button, so a level can listen to taps on the text itself."""
    text = label("", 50, INK, bold=True)
    text["raycastTarget"] = True
    return obj("Question", [rect((0, -196), (1000, 250), (0.5, 1), pivot=(0.5, 1)), text, button()],
               id="questionText", tag="QuestionText")


def coming_soon():
    return [
        obj("Coming", [rect((0, 260), (900, 420)), label("More levels are on their way!", 64, INK, bold=True),
                       text_key("comingText", "coming_soon")], id="comingText", active=False),
        text_button("Part2", "part2Label", "Play part 2", "play_part2", "art/button_green", (0, -120), (560, 150),
                    call("game", "PlayPart2"), icon="emoji/1f3ae", id="part2", active=False),
    ]


def bottom_bar():
    return obj("BottomBar", [rect((0, 36), (0, 160), (0, 0), (1, 0), (0.5, 0))], [
        icon_button("Home", "art/puzzle/icon_home", (96, 0), (0, 0.5), call("game", "CloseGame")),
        icon_button("Replay", "art/puzzle/icon_replay", (-150, 0), (0.5, 0.5), call("game", "OnReplayClick")),
        icon_button("Tip", "art/puzzle/icon_tip", (150, 0), (0.5, 0.5), call("game", "OnTipClick")),
        icon_button("Skip", "art/puzzle/icon_skip", (-96, 0), (1, 0.5), call("game", "OnSkipClick")),
    ])


def menu_row(name, caption_id, caption, comps, children):
    return obj(name, [rect((0, 0), (620, 120)), image("art/puzzle/row", raycast=True)] + comps, children + [
        obj("Caption", [rect((60, 4), (-200, 100), (0, 0.5), (1, 0.5), (0.5, 0.5)), label(caption, 44, INK, "left", True)],
            id=caption_id),
    ])


def switch_row(name, caption_id, caption, kind, on_icon, off_icon):
    sid = name.lower() + "Switch"
    return menu_row(name, caption_id, caption,
                    [{"type": "Button", "onClick": [call(sid, "OnClick")]},
                     {"type": kind, "id": sid, "on": ref(sid + "On"), "off": ref(sid + "Off")}],
                    [obj("On", [rect((-64, 0), (80, 80), (1, 0.5)), image(on_icon, preserve=True)], id=sid + "On"),
                     obj("Off", [rect((-64, 0), (80, 80), (1, 0.5)), image(off_icon, preserve=True)], id=sid + "Off")])


def language_item(i, name):
    return obj("Language" + str(i), [rect((0, 0), (560, 96)), image("art/puzzle/row_light", raycast=True),
                                     button(call("lang" + str(i), "OnClick")),
                                     {"type": "LanguageItem", "id": "lang" + str(i), "text": ref("langText" + str(i)),
                                      "selectedColor": GREEN}],
               [obj("Text", [stretch((24, 0, 24, 0)), label(name, 44, INK, bold=True)], id="langText" + str(i))])


def menu_screen():
    languages = obj("Languages", [
        rect((0, -250), (560, 0), (0.5, 1), pivot=(0.5, 1)),
        {"type": "VerticalLayoutGroup", "spacing": 16, "childAlignment": "top"},
        {"type": "ContentSizeFitter", "verticalFit": "preferred"},
        {"type": "EnableVerticalLayoutGroup"},
        {"type": "UpdateContentSizeFilter"},
    ], [language_item(0, "English"), language_item(1, "简体中文")])
    sheet = obj("Sheet", [rect((0, 0), (720, 0), (0, 0), (0, 1), (0, 0.5)), image("art/puzzle/menu_panel", raycast=True)], [
        obj("Title", [rect((0, -120), (560, 100), (0.5, 1)), label("Language", 56, INK, bold=True)],
            id="languageTitleText"),
        languages,
        obj("Loading", [rect((0, -250), (580, 240), (0.5, 1), pivot=(0.5, 1)), image("", CARD)],
            tag="LoadingOverlay", active=True),
        obj("Settings", [rect((0, -560), (620, 0), (0.5, 1), pivot=(0.5, 1)),
                         {"type": "VerticalLayoutGroup", "spacing": 20, "childAlignment": "top"},
                         {"type": "ContentSizeFitter", "verticalFit": "preferred"}], [
            switch_row("Music", "musicText", "Music", "ButtonMusic", "emoji/1f3b5", "emoji/1f507"),
            switch_row("Sound", "soundText", "Sound", "ButtonSound", "emoji/1f50a", "emoji/1f508"),
            menu_row("Rate", "rateText", "Rate us", [button(call("game", "OnRateClick"))],
                     [obj("Icon", [rect((-64, 0), (80, 80), (1, 0.5)), image("emoji/2b50", preserve=True)])]),
            menu_row("OtherGames", "otherGamesText", "More games",
                     [button(call("game", "PlayOtherGamesClick")), text_key("otherGamesText", "menu_other_games")],
                     [obj("Icon", [rect((-64, 0), (80, 80), (1, 0.5)), image("emoji/1f3ae", preserve=True)])]),
        ]),
        icon_button("Close", "art/puzzle/icon_close", (-90, -110), (1, 1), call("game", "HideMenuScreen"), 112),
    ])
    return obj("MenuScreen", [stretch()], [column([sheet])], id="menuScreen", active=False)


def anchored(a_min, a_max, pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(a_min), "anchorMax": list(a_max), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": [0, 0]}


def level_button_object():
    box_sprites = ["art/puzzle/level_box_%d" % i for i in range(6)]
    bg_sprites = ["art/puzzle/level_bg_%d" % i for i in range(6)]
    root = obj("LevelButton", [
        rect((0, 0), (500, 500)), dict(image(bg_sprites[0], raycast=True), id="background"),
        button(call("self", "OnClick")),
        {"type": "LevelButton", "id": "self", "boxIcon": ref("box"), "doneIcon": ref("done"),
         "questionIcon": ref("question"), "lockedIcon": ref("lock"), "levelText": ref("number"),
         "boxImage": ref("boxImage"), "background": ref("background"), "boxes": box_sprites, "backgrounds": bg_sprites},
    ], [
        obj("Box", [anchored((0.22, 0.12), (0.78, 0.68)), dict(image(box_sprites[0], preserve=True), id="boxImage")],
            id="box"),
        obj("Number", [anchored((0, 0.7), (1, 0.96)), label("01", 64, INK, bold=True)], id="number"),
        obj("Done", [anchored((0.66, 0.06), (0.96, 0.36)), image("art/puzzle/level_done", preserve=True)],
            id="done", active=False),
        obj("Question", [anchored((0.66, 0.06), (0.96, 0.36)), image("art/puzzle/level_question", preserve=True)],
            id="question", active=False),
        obj("Lock", [anchored((0.28, 0.14), (0.72, 0.6)), image("art/puzzle/level_lock", preserve=True)],
            id="lock", active=False),
    ])
    return {"object": root}


def level_selector():
    grid = obj("Grid", [rect((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                        {"type": "GridLayoutGroup", "id": "levelsGrid", "cellSize": [500, 500], "spacing": [24, 24],
                         "constraint": "columns", "constraintCount": 2, "childAlignment": "top",
                         "padding": {"left": 0, "right": 0, "top": 10, "bottom": 40}},
                        {"type": "ContentSizeFitter", "verticalFit": "preferred"}],
               [{"template": "LevelButton", "name": "Level%03d" % (i + 1)} for i in range(TOTAL_LEVELS)],
               id="gridRect")
    view = obj("Scroll", [stretch((0, 0, 0, 210)), image("", "#00000000", raycast=True),
                          {"type": "ScrollRect", "content": ref("gridRect"), "vertical": True, "horizontal": False,
                           "scrollSensitivity": 120}], [grid])
    return obj("LevelSelector", [stretch(), image("", PAPER, raycast=True),
                                 {"type": "CanvasGroup", "id": "levelSelectorCG"}], [
        column([
            obj("Title", [rect((0, -40), (700, 130), (0.5, 1), pivot=(0.5, 1)), label("Levels", 72, INK, bold=True),
                          text_key("selectorTitle", "levels_title")], id="selectorTitle"),
            icon_button("Close", "art/puzzle/icon_close", (-96, -104), (1, 1), call("game", "HideLevelSelector"), 120),
            view,
        ]),
    ], id="levelSelector", active=False)


def dialog(name, id, component, children, blocker_id=None):
    """A modal dialog: a dimmed screen (its own, or the dialog's blocker) and a card that pops in."""
    comps = [stretch(), dict(component, id=id)]
    kids = []
    if not blocker_id:
        kids.append(obj("Dim", [stretch(), image("", "#1B1410", raycast=True),
                                {"type": "CanvasGroup", "alpha": 0.45}]))
    kids.append(obj("Content", [rect((0, 0), (900, 1000)), image("art/puzzle/dialog_panel", raycast=True)], children,
                    id=id + "Content"))
    return obj(name, comps, kids, active=False)


def close_corner(target, method, pos=(-40, -40)):
    return icon_button("Close", "art/puzzle/icon_close", pos, (1, 1), call(target, method), 112)


def win_dialog():
    return dialog("WinDialog", "winDialog", {"type": "WinDialog", "content": ref("winDialogContent"), "bravo": ref("bravo")}, [
        obj("Bravo", [rect((0, 0), (860, 220), (0.5, 1)), image("art/puzzle/bravo_banner")], [
            obj("Title", [rect((0, 14), (700, 130)), label("You got it!", 64, WHITE, bold=True)], id="winTitleText"),
        ], id="bravo"),
        obj("Star", [rect((0, -230), (170, 170), (0.5, 1)), image("emoji/1f389", preserve=True)]),
        obj("Message", [rect((0, 20), (780, 420)), label("", 46, INK)], id="winMessageText"),
        text_button("Next", "nextLabel", "Next", "win_next", "art/button_green", (0, -350), (480, 150),
                    call("winDialog", "OnNextClick")),
        close_corner("winDialog", "Hide", (-40, -196)),
    ])


def skip_dialog():
    return dialog("SkipDialog", "skipDialog", {
        "type": "SkipDialog", "content": ref("skipDialogContent"), "watchAdButton": ref("skipWatch"),
        "skipButton": ref("skipPay"), "blockClick": ref("skipBlock")}, [
        obj("Icon", [rect((0, -120), (170, 170), (0.5, 1)), image("art/puzzle/icon_skip", preserve=True)]),
        obj("Title", [rect((0, -310), (780, 110), (0.5, 1)), label("Skip this level?", 60, INK, bold=True)],
            id="skipTitleText"),
        obj("Message", [rect((0, 30), (780, 300)), label("", 44, INK)], id="skipMessageText"),
        text_button("Pay", "skipPayLabel", "Skip", "skip_pay", "art/button_gold", (0, -320), (560, 150),
                    call("skipDialog", "OnSkipClick"), icon="art/puzzle/key", id="skipPay"),
        text_button("Watch", "skipGetTipText", "Watch a video", None, "art/button_blue", (0, -320), (760, 150),
                    call("skipVideo", "OnClick"), icon="art/puzzle/icon_video", id="skipWatch",
                    extra=[{"type": "RewardedVideoButton", "id": "skipVideo",
                            "onRewarded": [call("game", "OnRewardedVideo")]}]),
        close_corner("skipDialog", "Hide"),
    ], blocker_id="skipBlock")


def tip_dialog():
    return dialog("TipDialog", "tipDialog", {
        "type": "TipDialog", "content": ref("tipDialogContent"), "watchAdVideo": ref("tipWatch"),
        "messageObj": ref("hintMessageText"), "blockClick": ref("tipBlock")}, [
        obj("Icon", [rect((0, -120), (170, 170), (0.5, 1)), image("art/puzzle/icon_tip", preserve=True)]),
        obj("Title", [rect((0, -310), (780, 110), (0.5, 1)), label("Need a hint?", 60, INK, bold=True)],
            id="tipTitleText"),
        obj("Message", [rect((0, -60), (780, 460)), label("", 48, INK)], id="hintMessageText"),
        obj("Watch", [rect((0, -120), (780, 520))], [
            obj("Caption", [rect((0, 120), (760, 200)), label("", 44, INK)], id="tipGetTipText"),
            text_button("Button", "tipWatchLabel", "Watch", "tip_watch", "art/button_blue", (0, -120), (560, 150),
                        call("tipVideo", "OnClick"), icon="art/puzzle/icon_video",
                        extra=[{"type": "RewardedVideoButton", "id": "tipVideo",
                                "onRewarded": [call("game", "OnRewardedVideo")]}]),
        ], id="tipWatch"),
        close_corner("tipDialog", "Hide"),
    ], blocker_id="tipBlock")


def out_of_lives():
    return obj("OnDead", [stretch()], [
        obj("Dim", [stretch(), image("", "#1B1410", raycast=True), {"type": "CanvasGroup", "alpha": 0.45}]),
        obj("Content", [rect((0, 0), (900, 700)), image("art/puzzle/dialog_panel", raycast=True)], [
            obj("Icon", [rect((0, -110), (160, 160), (0.5, 1)), image("emoji/1f494", preserve=True)]),
            obj("Title", [rect((0, 40), (780, 120)), label("", 56, INK, bold=True)], id="onDeadTipText"),
            # the level goes on with its lives filled again: continuing only closes the panel
            text_button("Continue", "onDeadContinueText", "", None, "art/button_green", (0, -200), (560, 150),
                        call("onDead", "SetActive", arg=False)),
        ]),
    ], id="onDead", active=False)


def promo_screen():
    """The other-games screen: one tile per promoted game whose picture has arrived, laid out two
    across; the list downloads when the scene starts, and the tiles are made each time the screen
    opens. Until a tile can be shown the screen says new games are on their way."""
    tiles = "/Canvas/Promo/PromoScreen/Column/Tiles"
    return obj("Promo", [stretch(), {"type": "PromoController", "id": "promo", "linkUrl": "",
                                      "promoItemTemplate": "PromoItem", "emptyNote": ref("promoEmpty")}], [
        obj("PromoScreen", [stretch(), image("", PAPER, raycast=True),
                            {"type": "ActivationEvents", "onEnabled": [call("promo", "AddPromo", arg=tiles)]}], [
            column([
                obj("Title", [rect((0, -60), (800, 130), (0.5, 1), pivot=(0.5, 1)), label("More games", 72, INK, bold=True),
                              text_key("promoTitle", "promo_title")], id="promoTitle"),
                obj("Empty", [stretch()], [
                    obj("Emoji", [rect((0, 120), (260, 260)), image("emoji/1f3ae", preserve=True)]),
                    obj("Message", [rect((0, -120), (860, 200)), label("New games are on their way.", 46, INK),
                                    text_key("promoMessage", "promo_message")], id="promoMessage"),
                ], id="promoEmpty"),
                obj("Tiles", [rect((0, -240), (1000, 1500), (0.5, 1), pivot=(0.5, 1)),
                              {"type": "GridLayoutGroup", "cellSize": [480, 270], "spacing": [40, 110],
                               "constraint": "columns", "constraintCount": 2, "childAlignment": "top"}]),
                icon_button("Close", "art/puzzle/icon_close", (-96, -110), (1, 1), [call("screens", "HidePromoScreen"), call("game", "HidePromoScreen")], 120),
            ]),
        ], id="promoScreen", active=False),
    ])


def hud():
    return obj("Canvas", [{"type": "Canvas", "sortingOrder": 10}, {"type": "SetMainCamToCanvas"}], [
        column([top_bar(), question()] + coming_soon() + [bottom_bar()]),
        blocker("BlockClick", "blockClick"),
        menu_screen(),
        level_selector(),
        blocker("SkipBlock", "skipBlock"),
        skip_dialog(),
        blocker("TipBlock", "tipBlock"),
        tip_dialog(),
        win_dialog(),
        out_of_lives(),
        promo_screen(),
    ], id="rootCanvas")


def controller():
    return obj("GameController", [
        {"type": "GameController", "id": "game", "gameMaster": "GameMaster",
         "levels": ["levels/%03d" % (i + 1) for i in range(TOTAL_LEVELS)], "ripple": "Ripple",
         "winDialog": ref("winDialog"), "tipDialog": ref("tipDialog"), "skipDialog": ref("skipDialog"),
         "levelInfoKeyText": "lang/level_keys.txt", "langKeysText": "lang/lang_keys.txt",
         "comingText": ref("comingText"), "questionText": ref("questionText"),
         "winMessageText": ref("winMessageText"), "hintMessageText": ref("hintMessageText"),
         "levelText": ref("levelText"), "keyBalanceText": ref("keyBalanceText"),
         "languageTitleText": ref("languageTitleText"), "musicText": ref("musicText"),
         "soundText": ref("soundText"), "rateText": ref("rateText"), "winTitleText": ref("winTitleText"),
         "skipTitleText": ref("skipTitleText"), "skipMessageText": ref("skipMessageText"),
         "skipGetTipText": ref("skipGetTipText"), "tipTitleText": ref("tipTitleText"),
         "tipGetTipText": ref("tipGetTipText"), "onDeadTipText": ref("onDeadTipText"),
         "onDeadContinueText": ref("onDeadContinueText"), "onDead": ref("onDead"), "part2": ref("part2"),
         "langConfigs": {"configs": [{"textAsset": "lang/10.txt", "language": 10},
                                     {"textAsset": "lang/40.txt", "language": 40}]},
         "langItems": [ref("lang0"), ref("lang1")], "languages": [10, 40],
         "notInstantiateLevel": False, "screens": ref("screens")},
        {"type": "PuzzleScreens", "id": "screens", "levelSelectorCG": ref("levelSelectorCG"),
         "levelsGrid": ref("levelsGrid"), "rootCanvas": ref("rootCanvasRect"), "menuScreen": ref("menuScreen"),
         "promoScreen": ref("promoScreen"), "blockClick": ref("blockClick")},
        {"type": "FeedbackIcons", "rightIcon": "RightIcon", "wrongIcon": "WrongIcon"},
    ])


def scene():
    canvas = hud()
    # The controller needs the canvas's rectangle: give the canvas one with an id.
    canvas["components"].insert(0, {"type": "RectTransform", "id": "rootCanvasRect"})
    return {
        "name": "Puzzles",
        "settings": {"orientation": "portrait", "referenceResolution": [1080, 1920]},
        "objects": [
            obj("Main Camera", [{"type": "Camera", "orthographicSize": 9.6, "backgroundColor": PAPER}], tag="MainCamera")
            | {"position": [0, 0, -10]},
            canvas,
            # After the screen, so the labels have their texts before the controller fills them in.
            controller(),
        ],
    }


def world_sprite_template(name, sprite, component, order):
    return {"object": obj(name, [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order},
                                 {"type": component}])}


def write(path, doc):
    with open(os.path.join(CONTENT, path), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    write("scenes/puzzle.json", scene())
    write("templates/LevelButton.json", level_button_object())
    write("templates/RightIcon.json", world_sprite_template("RightIcon", "art/puzzle/answer_right", "RightIcon", 900))
    write("templates/WrongIcon.json", world_sprite_template("WrongIcon", "art/puzzle/answer_wrong", "WrongIcon", 900))
    write("templates/Ripple.json", world_sprite_template("Ripple", "art/puzzle/ripple", "Circle", 950))


if __name__ == "__main__":
    main()
