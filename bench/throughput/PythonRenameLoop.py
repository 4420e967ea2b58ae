"""python-rename-loop FOLDER OLD_SUFFIX NEW_SUFFIX

The renames bare-rename-loop makes, as the plain os.rename loop a Python user would write:
each entry whose name ends in OLD_SUFFIX gets the same stem followed by NEW_SUFFIX. Timed by
scripts/bench beside the program.
"""

import os
import sys

folder, old_suffix, new_suffix = sys.argv[1:4]
os.chdir(folder)
for name in os.listdir("."):
    if name.endswith(old_suffix):
        os.rename(name, name[: -len(old_suffix)] + new_suffix)
