#!/usr/bin/env python3
"""Writes the templates of the game's screens and popups from the layouts below:

    assets/templates/UI/UICanvasGamePlay.json     the in-race screen (instanced by tools/levels/make_level.py)
    assets/templates/Popup/PopupController.json   the popup manager with its canvas, dim background,
                                                  snowfall layer and popup parent (in the first scene)
    assets/templates/Popup/PopupTest.json         a message popup with an OK button
    assets/templates/UI/UICanvasHome.json         the home screen (instanced by assets/scenes/HomeScene.json)
    assets/templates/Popup/PopupBuffItem.json     the buff offer before a race and after a loss

Sizes and positions are in units of the 540 x 960 reference canvas; sprites come from
assets/sprites/UI (see its README). A popup template is a stretched root carrying the
popup's component, whose `motusController` points at the panel; the panel starts at scale
0 and its MotusController holds targetScale [shown, hidden]. To add a popup, write its
layout here with popup(), add it to POPUPS (the manager's popup list) and run the tool.

Usage: tools/ui/make_ui.py
"""
import json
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
    return node("UICanvasGamePlay", [
        stretch(), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 0},
        {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
        {"type": "UICanvasGamePlay", "imageBlackScreen": {"ref": "black"}, "countTimePlayGameText": {"ref": "count"},
         "textLevel": {"ref": "textLevel"}, "textRanking": {"ref": "textRanking"}, "textGold": {"ref": "textGold"},
         "dOUITop": {"ref": "TopBar"}},
    ], [top, count, black], id="screen", layer="UI")

def popup(cls, size, title, content, buttons=()):
    """A popup template: a stretched root with the popup's component, a panel of `size`
    with a title ribbon, the `content` nodes and the `buttons` along its bottom edge."""
    panel = node("Panel", [rt((0.5, 0.5), size), image("Panel", sliced=True),
                           {"type": "MotusController", "owner": {"ref": "Panel"},
                            "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.3}], [
        node("Header", [rt((0.5, 1), (size[0] - 60, 110)), image("HeaderRibbon", sliced=True, raycast=False)],
             [node("Title", [stretch(), text(title, 40)], position=[0, 6, 0])], position=[0, 20, 0]),
        *content, *buttons], id="Panel", scale=[0, 0, 0])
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
        node("NamePlate", [rt((0, 1), (300, 70)), image("NamePlate", sliced=True),
                           {"type": "InputField", "characterLimit": 20, "textComponent": {"ref": "nameText"},
                            "placeholder": {"ref": "namePlaceholder"}}], [
            node("Text", [rt(amin=(0, 0), amax=(1, 1), size=(-36, 0)), text("", 32, rich=False)], id="nameText"),
            node("Placeholder", [rt(amin=(0, 0), amax=(1, 1), size=(-36, 0)),
                                 text("Type your name", 28, color=[0.8, 0.88, 1, 0.75], outline=0.0)],
                 id="namePlaceholder"),
        ], position=[172, -62, 0], id="inputName"),
        node("Gold", [rt((1, 1), (190, 66)), image("GoldBar", sliced=True, raycast=False)], [
            node("Coin", [rt((0, 0.5), (70, 70)), image("Coin", raycast=False)], position=[24, 0, 0]),
            node("TextGold", [rt(amin=(0, 0), amax=(1, 1), size=(-64, 0)), text("0", 36)],
                 position=[28, 0, 0], id="textGold", tag="TextGold"),
        ], position=[-117, -62, 0]),
        node("Level", [rt((0.5, 1), (260, 86)), image("LevelBadge", sliced=True, raycast=False)],
             [node("TextLevel", [stretch(), text("Level 1", 42)], position=[0, 2, 0], id="textLevel")],
             position=[0, -164, 0]),
    ], id="Top")
    center = node("Center", [stretch(), {"type": "MotusController", "owner": {"ref": "Center"},
                                         "targetTrans": [[0, 900, 0], [0, 0, 0]], "duration": 0.4}], [
        # Over the racer's head.
        node("NameTag", [rt((0.5, 0.5), (420, 50)), text("", 34, rich=False)], position=[0, 250, 0],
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
        stretch(), {"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 0},
        {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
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
    offers = node("Offers", [rt((0.5, 0.5), (480, 380)),
                             {"type": "MotusController", "owner": {"ref": "Offers"},
                              "targetScale": [[1, 1, 1], [0, 0, 0]], "duration": 0.3}], [
        node("Hint", [rt((0.5, 1), (460, 40)),
                      text("Watch an ad to get a boost!", 24, color=[0.2, 0.3, 0.45, 1], outline=0.0,
                           shadow=(0, 0))], position=[0, -18, 0]),
        *[buff_frame(i, b) for i, b in enumerate(BUFFS)],
    ], position=[0, -10, 0], id="Offers")
    offers["children"][1:] = [dict(f, position=[f["position"][0], -40, 0]) for f in offers["children"][1:]]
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
    no_thanks = scaled_button("ButtonNoThanks", "No thanks", "Button_Grey", None, [0, -186, 0], [240, 76],
                              "PopupBuffItem", "ActionClickButtonNothanks", font=32)
    return node("PopupBuffItem", [stretch(), {
        "type": "PopupBuffItem", "motusController": {"ref": "Panel"}, "buttonNoThanks": {"ref": "ButtonNoThanks"},
        "buttonTryAgain": {"ref": "ButtonTryAgain"}, "buttonHome": {"ref": "ButtonHome"},
        "textTryAgain": {"ref": "textTryAgain"}, "textStart": {"ref": "textStart"},
        "buffItemMotusController": {"ref": "Offers"}, "buttonNothanksMotusController": {"ref": "ButtonNoThanks"},
        "buttonTryAgainMotusController": {"ref": "ButtonTryAgain"},
        "buttonHomeMotusController": {"ref": "ButtonHome"}}], [panel, no_thanks], id="popup")


# The popup list of the manager, one template per popup class.
POPUPS = ["PopupTest", "PopupBuffItem"]


def popup_controller():
    # Snow drifting down over the dim background and under the popups: the layer's
    # pitch of 90 turns the box's +Z emission down the screen.
    snow = node("SnowFall", [
        rt((0.5, 1), (0, 0)),
        {"type": "ParticleSystem", "duration": 5, "looping": True, "startLifetime": 13,
         "startSpeed": [55, 95], "startSize": [7, 20], "startRotation": [0, 360], "startColor": [1, 1, 1, 0.9],
         "maxParticles": 240, "rateOverTime": 13, "shape": "Box", "shapeBoxSize": [620, 0, 0],
         "sprite": "sprites/UI/SoftDot.png",
         "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.06, "color": [1, 1, 1, 1]},
                               {"time": 0.85, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 1, 1, 0]}]},
        {"type": "UIParticle"},
    ], position=[0, 30, 0], rotation=[90, 0, 0], id="snowFall", active=False)
    canvas = node("CanvasPopup", [
        stretch(), {"type": "Canvas", "sortingOrder": 50},
        {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5},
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
    dump("UI/UICanvasHome.json", home_canvas())
    dump("Popup/PopupBuffItem.json", popup_buff())


if __name__ == "__main__":
    main()
