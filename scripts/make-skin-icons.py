#!/usr/bin/env python3
"""Writes the skins' pictures from their models, with the game's own renderer:
    content/IconSkins/<Name>.png        every skin of core/SkinCatalogue.h: its icon
    content/SkinGauge/<Name>_base.png   every gauge skin (CONDITION_PLAY): its dark silhouette
    content/SkinGauge/<Name>_fill.png   and its coloured picture, which the gauge fills over the base
Each is `swarm --render-model Skins/<Name>` (the model in Fly at a fixed moment, from a fixed camera,
on a transparent background), so a model and its pictures never disagree: run this after changing a
model. Builds the program first (in build/, or the directory given):
    scripts/make-skin-icons.py [BUILD_DIR]
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SIZE = "256x256"


def catalogue():
    """(name, condition) of every skin, in the catalogue's order."""
    with open(os.path.join(ROOT, "core", "SkinCatalogue.h")) as f:
        text = f.read()
    entries = re.findall(r'\{"(\w+)", (CONDITION_\w+),', text)
    if not entries:
        sys.exit("make-skin-icons: no skins found in core/SkinCatalogue.h")
    return entries


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    subprocess.run(["cmake", "--build", build, "--target", "swarm", "-j", "3"], check=True)
    swarm = os.path.join(build, "swarm")
    icons = os.path.join(ROOT, "content", "IconSkins")
    gauge = os.path.join(ROOT, "content", "SkinGauge")
    os.makedirs(icons, exist_ok=True)
    os.makedirs(gauge, exist_ok=True)

    def render(name, out, *extra):
        subprocess.run([swarm, "--content-dir", os.path.join(ROOT, "content"), "--render-model",
                        "Skins/" + name, "--out", out, "--size", SIZE, *extra], check=True)

    for name, condition in catalogue():
        icon = os.path.join(icons, name + ".png")
        render(name, icon)
        if condition == "CONDITION_PLAY":
            shutil.copyfile(icon, os.path.join(gauge, name + "_fill.png"))
            render(name, os.path.join(gauge, name + "_base.png"), "--silhouette")


if __name__ == "__main__":
    main()
