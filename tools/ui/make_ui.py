#!/usr/bin/env python3
"""Writes the templates of the game's screens and popups from the layouts below:

    assets/templates/UI/UICanvasGamePlay.json     the in-race screen (instanced by tools/levels/make_level.py)
    assets/templates/Popup/PopupController.json   the popup manager with its canvas, dim background,
                                                  snowfall layer and popup parent (in the first scene)
    assets/templates/Popup/PopupTest.json         a message popup with an OK button
    assets/templates/Popup/PopupRequireNetwork.json  the no-network notice (no buttons)
    assets/templates/Popup/PopupSettingHome.json  sound, music and vibration switches, privacy, feedback
    assets/templates/Popup/PopupRateUs.json       the rate-us prompt
    assets/templates/Popup/PopupUpdateNewVersion.json  the update prompt
    assets/templates/UI/UICanvasHome.json         the home screen (instanced by assets/scenes/HomeScene.json)
    assets/templates/Popup/PopupBuffItem.json     the buff offer before a race and after a loss
    assets/templates/Popup/PopupNewSkin.json      the skins offered after a won race
    assets/templates/Popup/PopupShopSkin.json     the skin shop: tabs, a 3 x 2 page of cells, page arrows
    assets/templates/Popup/PopupSpinWheelGold.json the gold wheel with its sector amounts and buttons

Sizes and positions are in units of the 540 x 960 reference canvas; sprites come from
assets/sprites/UI (see its README). A popup template is a stretched root carrying the
popup's component, whose `motusController` points at the panel; the panel starts at scale
0 and its MotusController holds targetScale [shown, hidden]. To add a popup, write its
layout here with popup(), add it to POPUPS (the manager's popup list) and run the tool.

Usage: tools/ui/make_ui.py
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "templates")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
INK = [0.06, 0.12, 0.25, 0.9]
def rt(anchor=(0.5, 0.5), size=(100, 100), pivot=(0.5, 0.5), amin=None, amax=None):
    """A rectangle anchored at `anchor`, its position giving its centre (its pivot)."""
    return {"type": "RectTransform", "anchorMin": list(amin or anchor), "anchorMax": list(amax or anchor),
            "pivot": list(pivot), "sizeDelta": list(size)}
def stretch():
    return rt(amin=(0,0), amax=(1,1), size=(0,0))
def node(name, comps, children=None, position=None, **kw):
    n = {"name": name}
    n.update(kw)
    if position is not None: n["position"] = position
    n["components"] = comps
    if children: n["children"] = children
    return n
def text(t, size, align="MiddleCenter", outline=3.0, shadow=(0,-3), color=None, rich=True, wrap=False):
    """A bold label, white with a dark outline and drop shadow unless told otherwise."""
    d = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "font": BOLD,
         "horizontalOverflow": "Wrap" if wrap else "Overflow", "raycastTarget": False, "richText": rich,
         "effectColor": INK, "effectDistance": list(shadow), "outlineWidth": outline}
    if color: d["color"] = color
    return d
def image(sprite=None, sliced=False, color=None, raycast=True):
    d = {"type": "Image"}
    if sprite: d["sprite"] = "sprites/UI/" + sprite + ".png"
    if sliced: d["imageType"] = "Sliced"
    if color: d["color"] = color
    if not raycast: d["raycastTarget"] = False
    return d
def button(name, anchor, pos, size, sprite, icon, target, comp, method, iconSize=58):
    return node(name, [rt(anchor, size), image(sprite, sliced=True),
                       {"type": "Button", "onClick": [
                           {"target": {"ref": name}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                           {"target": {"ref": target}, "component": comp, "method": method}]},
                       {"type": "ButtonClick"}],
                [node("Icon", [rt((0.5,0.5), (iconSize, iconSize)), image(icon, raycast=False)], position=[0, 4, 0])],
                position=pos, id=name)

def in_race():
    top = node("TopBar", [rt(amin=(0,1), amax=(1,1), pivot=(0.5,1), size=(0,220)),
                          {"type": "MotusController", "owner": {"ref": "TopBar"}, "targetTrans": [[0, 300, 0]],
                           "duration": 0.45}], [
        button("ButtonHome", (0,1), [62, -64, 0], [96, 92], "Button_Orange", "Icon_Home", "screen", "UICanvasGamePlay", "ActionBackHome"),
        node("Level", [rt((0.5,1), (230, 78)), image("LevelBadge", sliced=True, raycast=False)],
             [node("TextLevel", [stretch(), text("Level 1", 36)], id="textLevel")], position=[0, -64, 0]),
        button("ButtonSetting", (1,1), [-62, -64, 0], [96, 92], "Button_Blue", "Icon_Settings", "screen", "UICanvasGamePlay", "ActionOpenSetting"),
        node("Gold", [rt((0,1), (170, 60)), image("GoldBar", sliced=True, raycast=False)], [
            node("Coin", [rt((0,0.5), (62, 62)), image("Coin", raycast=False)], position=[22, 0, 0]),
            node("TextGold", [rt(amin=(0,0), amax=(1,1), size=(-60, 0)), text("0", 32, "MiddleCenter")],
                 position=[26, 0, 0], id="textGold"),
        ], position=[99, -166, 0]),
        node("Ranking", [rt((0.5,1), (150, 66)), image("NamePlate", sliced=True, raycast=False)],
             [node("TextRanking", [stretch(), text("<color=white>1</color>/4", 44)], id="textRanking")],
             position=[0, -166, 0]),
        button("ButtonReset", (1,1), [-62, -166, 0], [96, 92], "Button_Green", "Icon_Retry", "screen", "UICanvasGamePlay", "ActionResetPlayer"),
    ], id="TopBar")
    count = node("CountTimePlayGame", [rt((0.5,0.5), (540, 300)),
                                       text("", 170, outline=6.0, shadow=(0,-9))], position=[0, 90, 0], id="count")
    black = node("ImageBlackScreen", [stretch(), image(color=[0,0,0,0], raycast=False)], id="black")
    # Scaled by the screen's tighter side: on a landscape window the top bar keeps to the
    # top of the view instead of covering the race ahead.
    return node("UICanvasGamePlay", [
        stretch(), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 0},
        {"type": "CanvasScaler", "referenceResolution": [540, 960], "screenMatchMode": "Expand",
         "matchWidthOrHeight": 0.5},
        {"type": "UICanvasGamePlay", "imageBlackScreen": {"ref": "black"}, "countTimePlayGameText": {"ref": "count"},
         "textLevel": {"ref": "textLevel"}, "textRanking": {"ref": "textRanking"}, "textGold": {"ref": "textGold"},
         "dOUITop": {"ref": "TopBar"}},
    ], [top, count, black], id="screen", layer="UI")

def popup(cls, size, title, content, buttons=(), lift=0):
    """A popup template: a stretched root with the popup's component, a panel of `size`
    with a title ribbon, the `content` nodes and the `buttons` along its bottom edge,
    `lift` units above the centre of the screen."""
    panel = node("Panel", [rt((0.5, 0.5), size), image("Panel", sliced=True),
                           {"type": "MotusController", "owner": {"ref": "Panel"},
                            "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.3}], [
        node("Header", [rt((0.5, 1), (size[0] - 60, 110)), image("HeaderRibbon", sliced=True, raycast=False)],
             [node("Title", [stretch(), text(title, 40)], position=[0, 6, 0])], position=[0, 20, 0]),
        *content, *buttons], id="Panel", scale=[0, 0, 0], position=[0, lift, 0])
    return node(cls, [stretch(), {"type": cls, "motusController": {"ref": "Panel"}}], [panel], id="popup")


def popup_button(name, label, sprite, x, comp, method, width=220):
    return node(name, [rt((0.5, 0), (width, 96)), image(sprite, sliced=True),
                       {"type": "Button", "onClick": [
                           {"target": {"ref": name}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                           {"target": {"ref": "popup"}, "component": comp, "method": method}]},
                       {"type": "ButtonClick"}],
                [node("Label", [stretch(), text(label, 40)], position=[0, 4, 0])], position=[x, 70, 0], id=name)


def popup_test():
    message = node("Message", [rt((0.5, 0.5), (360, 150)),
                               text("Popups open and close here.", 30, color=[0.2, 0.3, 0.45, 1], outline=0.0,
                                    shadow=(0, 0), wrap=True)], position=[0, 10, 0])
    return popup("PopupTest", (440, 400), "NOTICE", [message],
                 [popup_button("ButtonOk", "OK", "Button_Green", 0, "PopupTest", "ActionClose")])


BODY = [0.2, 0.3, 0.45, 1]


def message(t, y, size=30, width=380, height=120):
    return node("Message", [rt((0.5, 0.5), (width, height)),
                            text(t, size, color=BODY, outline=0.0, shadow=(0, 0), wrap=True)], position=[0, y, 0])


def icon(name, sprite, y, size=150, x=0):
    return node(name, [rt((0.5, 0.5), (size, size)), image(sprite, raycast=False)], position=[x, y, 0])


def popup_require_network():
    body = node("PopupRequire", [rt((0.5, 0.5), (440, 330))], [
        icon("IconNoWifi", "Icon_NoWifi", 60, 150),
        message("No internet connection.\nPlease check your network.", -80, 30, 400, 110),
    ], id="popupRequire", active=False)
    root = popup("PopupRequireNetwork", (460, 440), "NO INTERNET", [body])
    root["components"][1]["popupRequire"] = {"ref": "popupRequire"}
    return root


def switch(name, label, on, off, x, method):
    """A round toggle with its on and off pictures and a caption under it."""
    ids = {"on": name + "ON", "off": name + "OFF"}
    return node("Button" + name, [rt((0.5, 0.5), (120, 116)), image("Button_Blue", sliced=True),
                                  {"type": "Button", "onClick": [
                                      {"target": {"ref": "Button" + name}, "component": "ButtonClick",
                                       "method": "PlaySFXButtonClick"},
                                      {"target": {"ref": "popup"}, "component": "PopupSettingHome",
                                       "method": method}]},
                                  {"type": "ButtonClick"}], [
        node("On", [rt((0.5, 0.5), (80, 80)), image(on, raycast=False)], position=[0, 4, 0], id=ids["on"]),
        node("Off", [rt((0.5, 0.5), (80, 80)), image(off, raycast=False)], position=[0, 4, 0], id=ids["off"],
             active=False),
        node("Caption", [rt((0.5, 0.5), (160, 40)), text(label, 26, color=BODY, outline=0.0, shadow=(0, 0))],
             position=[0, -88, 0]),
    ], position=[x, 120, 0], id="Button" + name)


def wide_button(name, label, sprite, iconSprite, y, method, width=340):
    return node(name, [rt((0.5, 0.5), (width, 96)), image(sprite, sliced=True),
                       {"type": "Button", "onClick": [
                           {"target": {"ref": name}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                           {"target": {"ref": "popup"}, "component": "PopupSettingHome", "method": method}]},
                       {"type": "ButtonClick"}], [
        node("Icon", [rt((0, 0.5), (64, 64)), image(iconSprite, raycast=False)], position=[52, 4, 0]),
        node("Label", [rt(amin=(0, 0), amax=(1, 1), size=(-80, 0)), text(label, 34)], position=[34, 4, 0]),
    ], position=[0, y, 0], id=name)


def popup_setting_home():
    close = node("ButtonBack", [rt((1, 1), (84, 84)), image("ButtonClose"),
                                {"type": "Button", "onClick": [
                                    {"target": {"ref": "ButtonBack"}, "component": "ButtonClick",
                                     "method": "PlaySFXButtonClick"},
                                    {"target": {"ref": "popup"}, "component": "PopupSettingHome",
                                     "method": "ActionClose"}]},
                                {"type": "ButtonClick"}], position=[-18, -6, 0], id="ButtonBack")
    content = [
        switch("Sound", "Sound", "Icon_SoundOn", "Icon_SoundOff", -140, "ActionClickSound"),
        switch("Music", "Music", "Icon_MusicOn", "Icon_MusicOff", 0, "ActionClickMusic"),
        switch("Vib", "Vibration", "Icon_VibrationOn", "Icon_VibrationOff", 140, "ActionClickVibration"),
        wide_button("ButtonPrivacy", "PRIVACY", "Button_Purple", "Icon_Privacy", -60, "ActionOpenPrivacySettings"),
        wide_button("ButtonFeedback", "FEEDBACK", "Button_Green", "Icon_Feedback", -170, "ActionFeedback"),
        close,
    ]
    root = popup("PopupSettingHome", (460, 600), "SETTINGS", content)
    root["components"][1].update({
        "btnBack": {"ref": "ButtonBack"}, "btnPrivacySettings": {"ref": "ButtonPrivacy"},
        "btnFeedback": {"ref": "ButtonFeedback"},
        "imgSoundON": {"ref": "SoundON"}, "imgSoundOFF": {"ref": "SoundOFF"},
        "imgMusicON": {"ref": "MusicON"}, "imgMusicOFF": {"ref": "MusicOFF"},
        "imgVibON": {"ref": "VibON"}, "imgVibOFF": {"ref": "VibOFF"}})
    return root


def popup_rate_us():
    stars = [icon("Star%d" % i, "Icon_Star", 70, 72, x) for i, x in enumerate((-152, -76, 0, 76, 152))]
    content = [*stars, message("Enjoying Frostlane?\nTap RATE to give us five stars!", -40, 28, 400, 100)]
    buttons = [popup_button("ButtonLater", "LATER", "Button_Grey", -110, "PopupRateUs", "ActionClose", 190),
               popup_button("ButtonRateNow", "RATE", "Button_Orange", 110, "PopupRateUs", "ActionRateNow", 190)]
    root = popup("PopupRateUs", (460, 460), "RATE US", content, buttons)
    root["components"][1].update({"btnLater": {"ref": "ButtonLater"}, "btnRateNow": {"ref": "ButtonRateNow"}})
    return root


def popup_update_new_version():
    content = [icon("IconUpdate", "Icon_Retry", 70, 120),
               message("A new version of Frostlane\nis ready. Update now!", -50, 28, 400, 100)]
    buttons = [popup_button("ButtonUpdate", "UPDATE", "Button_Green", 0, "PopupUpdateNewVersion", "ActionUpdate", 240)]
    root = popup("PopupUpdateNewVersion", (460, 440), "NEW VERSION", content, buttons)
    root["components"][1]["btnUpdate"] = {"ref": "ButtonUpdate"}
    return root


def label_button(name, anchor, pos, size, sprite, icon, label, target, comp, method, font=30, iconSize=64):
    """A button with its icon above a bold label."""
    return node(name, [rt(anchor, size), image(sprite, sliced=True),
                       {"type": "Button", "onClick": [
                           {"target": {"ref": name}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                           {"target": {"ref": target}, "component": comp, "method": method}]},
                       {"type": "ButtonClick"}],
                [node("Icon", [rt((0.5, 0.5), (iconSize, iconSize)), image(icon, raycast=False)],
                      position=[0, 14, 0]),
                 node("Label", [rt((0.5, 0), (size[0], 40)), text(label, font)], position=[0, 28, 0])],
                position=pos, id=name)


def home_canvas():
    # Each panel's MotusController: targetTrans [hidden, shown]; tap to start slides them out.
    top = node("Top", [rt(amin=(0, 1), amax=(1, 1), pivot=(0.5, 1), size=(0, 220)),
                       {"type": "MotusController", "owner": {"ref": "Top"},
                        "targetTrans": [[0, 320, 0], [0, 0, 0]], "duration": 0.4}], [
        # The name plate ends short of the coin, which hangs over the gold bar's left edge.
        node("NamePlate", [rt((0, 1), (290, 70)), image("NamePlate", sliced=True),
                           {"type": "InputField", "characterLimit": 20, "textComponent": {"ref": "nameText"},
                            "placeholder": {"ref": "namePlaceholder"}}], [
            node("Text", [rt(amin=(0, 0), amax=(1, 1), size=(-36, 0)), text("", 32, rich=False)], id="nameText"),
            node("Placeholder", [rt(amin=(0, 0), amax=(1, 1), size=(-36, 0)),
                                 text("Type your name", 28, color=[0.8, 0.88, 1, 0.75], outline=0.0)],
                 id="namePlaceholder"),
        ], position=[167, -62, 0], id="inputName"),
        node("Gold", [rt((1, 1), (190, 66)), image("GoldBar", sliced=True, raycast=False)], [
            node("Coin", [rt((0, 0.5), (70, 70)), image("Coin", raycast=False)], position=[24, 0, 0]),
            node("TextGold", [rt(amin=(0, 0), amax=(1, 1), size=(-64, 0)), text("0", 36)],
                 position=[28, 0, 0], id="textGold", tag="TextGold"),
        ], position=[-117, -62, 0]),
        node("Level", [rt((0.5, 1), (250, 80)), image("LevelBadge", sliced=True, raycast=False)],
             [node("TextLevel", [stretch(), text("Level 1", 40)], position=[0, 2, 0], id="textLevel")],
             position=[0, -150, 0]),
    ], id="Top")
    center = node("Center", [stretch(), {"type": "MotusController", "owner": {"ref": "Center"},
                                         "targetTrans": [[0, 900, 0], [0, 0, 0]], "duration": 0.4}], [
        # Over the racer's head, between it and the level badge. The camera keeps the racer at
        # the same height fraction of any screen, so the tag is anchored by that fraction.
        node("NameTag", [rt((0.5, 0.777), (420, 42)), text("", 34, rich=False)], position=[0, 0, 0],
             id="nameTag"),
    ], id="Center", scale=[1, 1, 1])
    # Everything stays above the native-ad panel and the banner (the bottom 250 units).
    bottom = node("Bottom", [rt(amin=(0, 0), amax=(1, 0), pivot=(0.5, 0), size=(0, 520)),
                             {"type": "MotusController", "owner": {"ref": "Bottom"},
                              "targetTrans": [[0, -600, 0], [0, 0, 0]], "duration": 0.4}], [
        node("ButtonTapToStart", [rt((0.5, 0), (380, 112)), image("Button_Green", sliced=True),
                                  {"type": "Button", "onClick": [
                                      {"target": {"ref": "tap"}, "component": "ButtonClick",
                                       "method": "PlaySFXButtonClick"},
                                      {"target": {"ref": "home"}, "component": "UICanvasHome",
                                       "method": "ActionTapToStart"}]},
                                  {"type": "ButtonClick"}], [
            node("Icon", [rt((0, 0.5), (70, 70)), image("Icon_Play", raycast=False)], position=[58, 6, 0]),
            node("Label", [rt(amin=(0, 0), amax=(1, 1), size=(-96, 0)), text("TAP TO START", 40)],
                 position=[42, 6, 0]),
        ], position=[0, 446, 0], id="tap"),
        label_button("ButtonSetting", (0.5, 0), [-150, 316, 0], [124, 112], "Button_Blue", "Icon_Settings",
                     "SETTINGS", "home", "UICanvasHome", "ActionOpenSettingHome", font=20, iconSize=56),
        label_button("ButtonShop", (0.5, 0), [0, 316, 0], [124, 112], "Button_Orange", "Icon_Shop",
                     "SHOP", "home", "UICanvasHome", "ActionOpenShopSkinHome", font=20, iconSize=56),
        label_button("ButtonSpin", (0.5, 0), [150, 316, 0], [124, 112], "Button_Purple", "Icon_Spin",
                     "SPIN", "home", "UICanvasHome", "ActionOpenSpin", font=20, iconSize=56),
    ], id="Bottom")
    return node("UICanvasHome", [
        stretch(), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 0},
        # Scaled by the screen's tighter side, as the popups and the in-race screen are: on a
        # landscape or near-square window the panels keep to the screen's edges and the
        # whole portrait layout, with the racer in its middle, stays on screen.
        {"type": "CanvasScaler", "referenceResolution": [540, 960], "screenMatchMode": "Expand",
         "matchWidthOrHeight": 0.5},
        {"type": "UICanvasHome", "buttonTapToStart": {"ref": "tap"}, "dOUITop": {"ref": "Top"},
         "dOUICenter": {"ref": "Center"}, "dOUIBottom": {"ref": "Bottom"}, "textLevel": {"ref": "textLevel"},
         "textGold": {"ref": "textGold"}, "inputFieldNameUser": {"ref": "inputName"},
         "textNameUserInputField": {"ref": "nameText"}, "textNameUserUI": {"ref": "nameTag"}},
    ], [center, top, bottom], id="home", layer="UI")


# The offers of the buff popup: buff type, picture, name and what it does.
BUFFS = [("Speed_50Percent", "Buff_Speed", "SPEED", "Run 30%\nfaster"),
         ("SnowBall_50Percent", "Buff_SnowBall", "BIG BALL", "Snowball\ngrows faster"),
         ("Shield_5Second", "Buff_Shield", "SHIELD", "7 s safe\nafter a hit")]


def buff_frame(i, buff):
    kind, picture, name, about = buff
    frame = "Frame" + str(i)
    get = frame + "Button"
    return node(frame, [rt((0.5, 0.5), (148, 272)), image("PanelInner", sliced=True, raycast=False),
                        {"type": "FrameBuffItem", "buffType": kind, "buttonWatchAds": {"ref": get}}], [
        node("Name", [rt((0.5, 1), (148, 40)), text(name, 26)], position=[0, -26, 0]),
        node("Picture", [rt((0.5, 0.5), (92, 92)), {"type": "Image", "sprite": "sprites/Buff/" + picture + ".png",
                                                   "raycastTarget": False}], position=[0, 42, 0]),
        node("About", [rt((0.5, 0.5), (144, 60)),
                       text(about, 20, color=[0.2, 0.3, 0.45, 1], outline=0.0, shadow=(0, 0), wrap=True)],
             position=[0, -32, 0]),
        node("ButtonGet", [rt((0.5, 0), (132, 66)), image("Button_Green", sliced=True),
                           {"type": "Button", "onClick": [
                               {"target": {"ref": get}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                               {"target": {"ref": frame}, "component": "FrameBuffItem",
                                "method": "ActionClickButtonWatchAds"}]},
                           {"type": "ButtonClick"}], [
            node("Icon", [rt((0, 0.5), (40, 40)), image("Icon_WatchAd", raycast=False)], position=[30, 3, 0]),
            node("Label", [rt(amin=(0, 0), amax=(1, 1), size=(-44, 0)), text("GET", 28)], position=[20, 3, 0]),
        ], position=[0, 44, 0], id=get),
    ], position=[(i - 1) * 156, 0, 0], id=frame)


def scaled_button(name, label, sprite, icon, pos, size, comp, method, font=36, active=True):
    """A popup button that pops in and out by its own MotusController (targetScale [shown, hidden])."""
    return node(name, [rt((0.5, 0.5), size), image(sprite, sliced=True),
                       {"type": "Button", "onClick": [
                           {"target": {"ref": name}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                           {"target": {"ref": "popup"}, "component": comp, "method": method}]},
                       {"type": "ButtonClick"},
                       {"type": "MotusController", "owner": {"ref": name},
                        "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.3}],
                ([node("Icon", [rt((0, 0.5), (54, 54)), image(icon, raycast=False)], position=[48, 4, 0])]
                 if icon else []) +
                [node("Label", [rt(amin=(0, 0), amax=(1, 1), size=(-70 if icon else 0, 0)), text(label, font)],
                      position=[30 if icon else 0, 4, 0])],
                position=pos, id=name, scale=[0, 0, 0], active=active)


def popup_buff():
    heading = lambda name, label, ident: node(name, [stretch(), text(label, 40)], position=[0, 6, 0], id=ident)
    # No thanks belongs to the offer: it sits under the panel but is a child of the offers,
    # so that it shrinks and goes with them when the player declines after a loss, leaving
    # the TRY AGAIN? step with Try again and Home only.
    no_thanks = scaled_button("ButtonNoThanks", "No thanks", "Button_Grey", None, [0, -266, 0], [240, 76],
                              "PopupBuffItem", "ActionClickButtonNothanks", font=32)
    offers = node("Offers", [rt((0.5, 0.5), (480, 380)),
                             {"type": "MotusController", "owner": {"ref": "Offers"},
                              "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.3}], [
        node("Hint", [rt((0.5, 1), (460, 40)),
                      text("Watch an ad to get a boost!", 24, color=[0.2, 0.3, 0.45, 1], outline=0.0,
                           shadow=(0, 0))], position=[0, -18, 0]),
        *[buff_frame(i, b) for i, b in enumerate(BUFFS)],
    ], position=[0, -10, 0], id="Offers")
    offers["children"][1:] = [dict(f, position=[f["position"][0], -40, 0]) for f in offers["children"][1:]]
    offers["children"].append(no_thanks)
    # Kept above the native-ad panel and the banner (the bottom 250 units of the screen).
    panel = node("Panel", [rt((0.5, 0.5), (520, 480)), image("Panel", sliced=True),
                           {"type": "MotusController", "owner": {"ref": "Panel"},
                            "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.3}], [
        node("Header", [rt((0.5, 1), (460, 110)), image("HeaderRibbon", sliced=True, raycast=False)],
             [heading("TextStart", "PICK A BOOST", "textStart"), heading("TextTryAgain", "TRY AGAIN?", "textTryAgain")],
             position=[0, 20, 0]),
        offers,
        scaled_button("ButtonTryAgain", "TRY AGAIN", "Button_Green", "Icon_Retry", [0, 40, 0], [320, 104],
                      "PopupBuffItem", "ActionClickButtonTryAgain", active=False),
        scaled_button("ButtonHome", "HOME", "Button_Blue", "Icon_Home", [0, -90, 0], [320, 104],
                      "PopupBuffItem", "ActionClickButtonHome", active=False),
    ], id="Panel", position=[0, 90, 0], scale=[0, 0, 0])
    return node("PopupBuffItem", [stretch(), {
        "type": "PopupBuffItem", "motusController": {"ref": "Panel"}, "buttonNoThanks": {"ref": "ButtonNoThanks"},
        "buttonTryAgain": {"ref": "ButtonTryAgain"}, "buttonHome": {"ref": "ButtonHome"},
        "textTryAgain": {"ref": "textTryAgain"}, "textStart": {"ref": "textStart"},
        "buffItemMotusController": {"ref": "Offers"}, "buttonNothanksMotusController": {"ref": "ButtonNoThanks"},
        "buttonTryAgainMotusController": {"ref": "ButtonTryAgain"},
        "buttonHomeMotusController": {"ref": "ButtonHome"}}], [panel], id="popup")


# The popup list of the manager, one template per popup class.
POPUPS = ["PopupTest", "PopupBuffItem", "PopupNewSkin", "PopupShopSkin", "PopupSpinWheelGold", "PopupRequireNetwork",
          "PopupSettingHome", "PopupRateUs", "PopupUpdateNewVersion"]


DARK = [0.2, 0.3, 0.45, 1]
# While a reward popup is up the native-ad panel sits over the collapsible banner, taking
# the bottom 250 units of the screen: these panels sit above it, ribbon under the top edge.
ABOVE_NATIVE_AD = 90
REWARD_PANEL_HEIGHT = 630
SHOWN_HIDDEN = [[1, 1, 1], [0, 0, 0]]


def bounce(owner):
    """The tween of a button revealed and hidden by its popup: target 0 shown, 1 hidden."""
    return {"type": "MotusController", "owner": {"ref": owner}, "targetScale": SHOWN_HIDDEN, "duration": 0.25}


def action_button(name, label, sprite, pos, size, comp, method, target="popup", icon=None, font=34,
                  hidden=False, anchor=(0.5, 0.5), label_id=None):
    """A button with an optional icon at its left and a bold label; `hidden` ones start at
    scale 0 with their tween, for the popup to reveal."""
    comps = [rt(anchor, size), image(sprite, sliced=True),
             {"type": "Button", "onClick": [
                 {"target": {"ref": name}, "component": "ButtonClick", "method": "PlaySFXButtonClick"},
                 {"target": {"ref": target}, "component": comp, "method": method}]},
             {"type": "ButtonClick"}]
    if hidden: comps.append(bounce(name))
    kids = []
    lab = {"id": label_id} if label_id else {}
    if icon:
        kids.append(node("Icon", [rt((0, 0.5), (size[1] - 30, size[1] - 30)), image(icon, raycast=False)],
                         position=[size[1] / 2 + 4, 4, 0]))
        kids.append(node("Label", [rt(amin=(0, 0), amax=(1, 1), size=(-(size[1] - 10), 0)), text(label, font)],
                         position=[(size[1] - 10) / 2, 4, 0], **lab))
    else:
        kids.append(node("Label", [stretch(), text(label, font)], position=[0, 4, 0], **lab))
    extra = {"scale": [0, 0, 0]} if hidden else {}
    return node(name, comps, kids, position=pos, id=name, **extra)


def gold_bar(label_id, pos, anchor=(0.5, 1)):
    return node("Gold", [rt(anchor, (190, 60)), image("GoldBar", sliced=True, raycast=False)], [
        node("Coin", [rt((0, 0.5), (62, 62)), image("Coin", raycast=False)], position=[22, 0, 0]),
        node("TextGold", [rt(amin=(0, 0), amax=(1, 1), size=(-60, 0)), text("0", 32)], position=[26, 0, 0],
             id=label_id),
    ], position=pos)


def skin_image():
    """A skin's picture; the popup sets the skin's own sprite when it fills the frame."""
    return {"type": "Image", "sprite": "sprites/Skins/Skin_00.png", "raycastTarget": False}


def skin_badge(size, pos):
    """The round sky badge a skin's picture stands on. It is apart from the picture, so a
    skin not owned yet, drawn black, shows as the racer's silhouette on the badge."""
    ring = node("Ring", [rt((0.5, 0.5), (size, size)), image("Circle", color=[0.5, 0.7, 0.87, 1], raycast=False)])
    sky = node("Sky", [rt((0.5, 0.5), (size - 8, size - 8)), image("Circle", color=[0.86, 0.93, 0.98, 1], raycast=False)])
    return node("Badge", [rt((0.5, 1), (size, size))], [ring, sky], position=pos)


def caption(t, pos, size=(440, 50), font=28):
    return node("Caption", [rt((0.5, 0.5), size), text(t, font, color=DARK, outline=0.0, shadow=(0, 0), wrap=True)],
                position=pos)


def popup_new_skin():
    frames = []
    for i in range(3):
        f = "frame%d" % i
        frames.append(node("Frame%d" % i, [rt((0.5, 0.5), (150, 236)), image("PanelInner", sliced=True, raycast=False),
                                           {"type": "FrameNewSkinReward", "imageSkin": {"ref": f + "Skin"},
                                            "buttonUnlock": {"ref": f + "Unlock"}}], [
            skin_badge(128, [0, -76, 0]),
            node("Skin", [rt((0.5, 1), (128, 128)), skin_image()], position=[0, -76, 0],
                 id=f + "Skin"),
            action_button(f + "Unlock", "FREE", "Button_Green", [0, -88, 0], (138, 70), "FrameNewSkinReward",
                          "ActionWatchAdsToUnlockSkin", target=f, icon="Icon_WatchAd", font=26),
        ], position=[(i - 1) * 162, 10, 0], id=f))
    no_thanks = action_button("ButtonNoThanks", "No thanks", "Button_Grey", [0, 64, 0], (220, 76), "PopupNewSkin",
                              "ActionClose", font=30, anchor=(0.5, 0))
    no_thanks["components"].append(bounce("ButtonNoThanks"))
    no_thanks["scale"] = [0, 0, 0]
    root = popup("PopupNewSkin", (510, 520), "NEW SKIN!",
                 [caption("Watch an ad to unlock a new racer", [0, 170, 0]), *frames], [no_thanks],
                 lift=ABOVE_NATIVE_AD)
    root["components"][1].update({
        "buttonNoThanks": {"ref": "ButtonNoThanks"},
        "listFrameNewSkinReward": [{"ref": "frame%d" % i} for i in range(3)],
        "buttonNothanksMotusController": {"ref": "ButtonNoThanks"},
    })
    return root


SHOP_COLUMNS, SHOP_ROWS = 3, 2


def popup_shop_skin():
    cells = []
    for i in range(SHOP_COLUMNS * SHOP_ROWS):
        c = "cell%d" % i
        x = (i % SHOP_COLUMNS - 1) * 150
        y = 25 - (i // SHOP_COLUMNS) * 180
        cells.append(node("Cell%d" % i, [rt((0.5, 0.5), (140, 170)), image("PanelInner", sliced=True, raycast=False),
                                         {"type": "FrameSkin", "imageSkin": {"ref": c + "Skin"},
                                          "imageFrameSkin": {"ref": c}, "buttonBuySkin": {"ref": c + "Buy"},
                                          "textPrice": {"ref": c + "Price"}, "buttonWatchAds": {"ref": c + "Ads"},
                                          "buttonUse": {"ref": c + "Use"}}], [
            skin_badge(100, [0, -56, 0]),
            node("Skin", [rt((0.5, 1), (100, 100)), skin_image()], position=[0, -56, 0],
                 id=c + "Skin"),
            action_button(c + "Buy", "0", "Button_Yellow", [0, -50, 0], (124, 54), "FrameSkin", "ActionClickBuySkin",
                          target=c, icon="Coin", font=24, label_id=c + "Price"),
            action_button(c + "Ads", "FREE", "Button_Green", [0, -50, 0], (124, 54), "FrameSkin", "ActionClickWatchAds",
                          target=c, icon="Icon_WatchAd", font=24),
            action_button(c + "Use", "USE", "Button_Blue", [0, -50, 0], (124, 54), "FrameSkin", "ActionClickUse",
                          target=c, font=26),
        ], position=[x, y, 0], id=c))
    content = [
        gold_bar("shopGold", [110, -100, 0], anchor=(0, 1)),
        action_button("ButtonClose", "", "ButtonClose", [-14, -14, 0], (76, 76), "PopupShopSkin", "ActionClose",
                      anchor=(1, 1)),
        action_button("TabSkin", "SKINS", "Button_Blue", [-100, 150, 0], (180, 60), "PopupShopSkin",
                      "ActionClickShopSkin", icon="Icon_Shop", font=28),
        action_button("TabBag", "MY BAG", "Button_Orange", [100, 150, 0], (180, 60), "PopupShopSkin",
                      "ActionClickShopBag", icon="Icon_Check", font=28),
        *cells,
        action_button("ButtonNextLeft", "", "Button_Purple", [-90, 40, 0], (104, 66), "PopupShopSkin",
                      "ActionClickNextLeft", anchor=(0.5, 0), icon="Icon_ArrowLeft"),
        action_button("ButtonNextRight", "", "Button_Purple", [90, 40, 0], (104, 66), "PopupShopSkin",
                      "ActionClickNextRight", anchor=(0.5, 0), icon="Icon_ArrowRight"),
    ]
    root = popup("PopupShopSkin", (510, REWARD_PANEL_HEIGHT), "SHOP", content, lift=ABOVE_NATIVE_AD)
    root["components"][1].update({
        "buttonClose": {"ref": "ButtonClose"}, "buttonNextRight": {"ref": "ButtonNextRight"},
        "buttonNextLeft": {"ref": "ButtonNextLeft"},
        "listFrameSkin": [{"ref": "cell%d" % i} for i in range(SHOP_COLUMNS * SHOP_ROWS)],
        "textGold": {"ref": "shopGold"},
    })
    return root


# Sector i of the wheel, clockwise from the pointer (the wheel sprite's colours go the same way).
WHEEL_AMOUNTS = [100, 50, 200, 100, 300, 150, 500, 250]
WHEEL_SIZE = 300
WHEEL_Y = 40


def popup_spin_wheel_gold():
    amounts = []
    for i, amount in enumerate(WHEEL_AMOUNTS):
        angle = math.radians(22.5 + 45 * i)
        r = 0.62 * WHEEL_SIZE / 2
        # Each amount reads outward along its sector; the wheel's turn carries them round.
        amounts.append(node("Amount%d" % i, [rt((0.5, 0.5), (120, 50)), text(str(amount), 28)],
                            position=[round(r * math.sin(angle), 2), round(r * math.cos(angle), 2), 0],
                            rotation=[0, 0, -(22.5 + 45 * i)]))
    wheel = node("Wheel", [rt((0.5, 0.5), (WHEEL_SIZE, WHEEL_SIZE)), image("Wheel", raycast=False),
                           {"type": "FortuneWheel", "sectors": [{"amount": a} for a in WHEEL_AMOUNTS],
                            "spinDuration": 4.0, "fullTurns": 4,
                            "onWin": [{"target": {"ref": "popup"}, "component": "PopupSpinWheelGold",
                                       "method": "AddGold"}]}],
                 amounts, position=[0, WHEEL_Y, 0], id="wheel")
    hub = node("Hub", [rt((0.5, 0.5), (96, 96)), image("WheelHub", raycast=False)], position=[0, WHEEL_Y, 0])
    pointer = node("Pointer", [rt((0.5, 0.5), (64, 88)), image("WheelPointer", raycast=False)],
                   position=[0, WHEEL_Y + WHEEL_SIZE / 2 + 8, 0])
    counter = node("Counter", [rt((0.5, 0), (220, 50)), image("NamePlate", sliced=True, raycast=False)], [
        node("Icon", [rt((0, 0.5), (44, 44)), image("Icon_WatchAd", raycast=False)], position=[30, 0, 0]),
        node("TextCount", [rt(amin=(0, 0), amax=(1, 1), size=(-50, 0)), text("0/2", 30)], position=[25, 0, 0],
             id="textCount"),
    ], position=[0, 175, 0])
    bottom = [
        action_button("ButtonWatchAdsToSpin", "WATCH AD", "Button_Green", [0, 100, 0], (280, 84),
                      "PopupSpinWheelGold", "ActionClickWatchAdsToSpin", icon="Icon_WatchAd", hidden=True,
                      anchor=(0.5, 0)),
        action_button("ButtonSpin", "SPIN!", "Button_Orange", [0, 100, 0], (280, 84), "PopupSpinWheelGold",
                      "ActionClickSpin", icon="Icon_Spin", font=40, hidden=True, anchor=(0.5, 0)),
        action_button("ButtonDoubleGold", "x2 GOLD", "Button_Green", [0, 100, 0], (280, 84), "PopupSpinWheelGold",
                      "ActionClickDoubleGold", icon="Icon_WatchAd", font=38, hidden=True, anchor=(0.5, 0)),
        action_button("ButtonNoThanks", "No thanks", "Button_Grey", [0, 28, 0], (180, 56), "PopupSpinWheelGold",
                      "ActionClickNoThanks", font=28, hidden=True, anchor=(0.5, 0)),
    ]
    content = [
        gold_bar("spinGold", [110, -100, 0], anchor=(0, 1)),
        action_button("ButtonBackHome", "", "ButtonClose", [-14, -14, 0], (76, 76), "PopupSpinWheelGold",
                      "ActionClose", anchor=(1, 1)),
        wheel, hub, pointer, counter, *bottom,
    ]
    root = popup("PopupSpinWheelGold", (510, REWARD_PANEL_HEIGHT), "LUCKY SPIN", content, lift=ABOVE_NATIVE_AD)
    root["components"][1].update({
        "buttonWatchAdsToSpin": {"ref": "ButtonWatchAdsToSpin"},
        "motusControllerButtonWatchAdsToSpin": {"ref": "ButtonWatchAdsToSpin"},
        "buttonSpin": {"ref": "ButtonSpin"}, "motusControllerButtonSpin": {"ref": "ButtonSpin"},
        "buttonDoubleGold": {"ref": "ButtonDoubleGold"}, "motusControllerButtonDoubleGold": {"ref": "ButtonDoubleGold"},
        "buttonNoThanks": {"ref": "ButtonNoThanks"}, "motusControllerButtonNoThanks": {"ref": "ButtonNoThanks"},
        "textGold": {"ref": "spinGold"}, "textNumberWatchAdsNeedToSpin": {"ref": "textCount"},
        "wheelController": {"ref": "wheel"}, "buttonBackHome": {"ref": "ButtonBackHome"},
    })
    return root


def popup_controller():
    # Snow drifting down over the dim background and under the popups: the layer's
    # pitch of 90 turns the box's +Z emission down the screen.
    snow = node("SnowFall", [
        rt((0.5, 1), (0, 0)),
        {"type": "ParticleSystem", "duration": 5, "looping": True, "startLifetime": 13,
         "startSpeed": [55, 95], "startSize": [7, 20], "startRotation": [0, 360], "startColor": [1, 1, 1, 0.9],
         "maxParticles": 240, "rateOverTime": 13, "shape": "Box", "shapeBoxSize": [1000, 0, 0],
         "sprite": "sprites/UI/SoftDot.png",
         "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.06, "color": [1, 1, 1, 1]},
                               {"time": 0.85, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
        {"type": "UIParticle"},
    ], position=[0, 30, 0], rotation=[90, 0, 0], id="snowFall", active=False)
    # Popups are laid out for 540 x 960; scaled by the screen's tighter side they stay
    # whole on a landscape window and on tall phones alike.
    canvas = node("CanvasPopup", [
        stretch(), {"type": "Canvas", "sortingOrder": 50},
        {"type": "CanvasScaler", "referenceResolution": [540, 960], "screenMatchMode": "Expand",
         "matchWidthOrHeight": 0.5},
    ], [
        # Transparent parts still catch clicks, so the whole screen under a popup is blocked.
        node("BgPopup", [stretch(), image("Dim")], id="bgPopup", active=False),
        snow,
        node("TransPopup", [stretch()], id="transPopup"),
    ], id="canvasPopup", layer="UI")
    return node("PopupController", [{
        "type": "PopupController", "transPopup": {"ref": "transPopup"},
        "listPopup": [{"template": "templates/Popup/" + p} for p in POPUPS],
        "bgPopupObject": {"ref": "bgPopup"}, "canvasPopupController": {"ref": "canvasPopup"},
        "snowFallParticalObject": {"ref": "snowFall"},
    }], [canvas])


def dump(path, data):
    text_ = json.dumps(data, indent=1)
    # Short lists of numbers on one line.
    text_ = re.sub(r"\[\s*(-?[\d.e-]+(?:,\s*-?[\d.e-]+)*)\s*\]",
                   lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text_)
    with open(os.path.join(OUT, path), "w") as f:
        f.write(text_ + "\n")


def main():
    os.makedirs(os.path.join(OUT, "UI"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "Popup"), exist_ok=True)
    dump("UI/UICanvasGamePlay.json", in_race())
    dump("Popup/PopupController.json", popup_controller())
    dump("Popup/PopupTest.json", popup_test())
    dump("Popup/PopupRequireNetwork.json", popup_require_network())
    dump("Popup/PopupSettingHome.json", popup_setting_home())
    dump("Popup/PopupRateUs.json", popup_rate_us())
    dump("Popup/PopupUpdateNewVersion.json", popup_update_new_version())
    dump("UI/UICanvasHome.json", home_canvas())
    dump("Popup/PopupBuffItem.json", popup_buff())
    dump("Popup/PopupNewSkin.json", popup_new_skin())
    dump("Popup/PopupShopSkin.json", popup_shop_skin())
    dump("Popup/PopupSpinWheelGold.json", popup_spin_wheel_gold())


if __name__ == "__main__":
    main()
