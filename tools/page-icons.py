#!/usr/bin/env python3
"""Writes the editing page's button pictures as small SVG files into
resources/app/icons/page/ and the resource file resources/app/page_icons.qrc
that serves them as ":/icons/NAME.png" (and NAME_disabled.png). Each picture
is a glyph on a rounded square; run again after changing the table below."""
import os
import html

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'resources', 'app', 'icons', 'page')

# (size in px, colour, {name: glyph}), a group of pictures alike but for the glyph
BLUE, GREEN, ORANGE, PURPLE, TEAL, RED, GREY = '#3988fb', '#3fb27f', '#f0a030', '#a070e0', '#2cb5c0', '#e05050', '#9a9a9a'
LIGHT, DIM = '#dddddd', '#989898'
GROUPS = [
    # ribbon
    (32, BLUE, {'new': '+', 'open_project': '\u25a4', 'save': '\u2193', 'undo': '\u21b6', 'redo': '\u21b7'}),
    (32, RED, {'remove': '\u2715'}),
    (32, GREEN, {'open_subtitle': 'S', 'append_subtitle': 'S+', 'append_text': 'T+', 'view_subtitle': '\u25c9',
        'open_video': '\u25b6', 'close_video': '\u25a0'}),
    (32, PURPLE, {'my_task': '\u2630', 'create_tasks': '\u271a', 'cloud_info': '\u2601'}),
    (32, TEAL, {'cloud_files': '\u2601'}),
    (32, ORANGE, {'export_versions': '\u21c9', 'export': '\u2197', 'help': '?', 'unit_conv': '\u21c4',
        'customer_service': '\u260e'}),
    (13, GREY, {'not_login': '\u25cf'}),
    (35, GREY, {'nobody': '\u263a'}),
    # tool pages
    (16, BLUE, {'new_lines': '+', 'swap': '\u21c5', 'add_content': '\u00b1'}),
    (16, RED, {'remove_lines': '\u2212', 'clear_original': 'O', 'clear_translation': 'T'}),
    (16, ORANGE, {'tag': '\u2691', 'timeline_check': '\u25f7', 'content_check': '\u2713', 'typo_check': 'ab',
        'text_highlight': '\u270e', 'consistency_check': '\u2248', 'terms_check': '\u2611'}),
    (16, TEAL, {'find': '\u2315', 'find_next': '\u00bb', 'replace': '\u21c6', 'locate_dialog': '\u25ce',
        'locate_by_index': '#', 'load_cloud_term_bases': '\u2601', 'load_local_term_base': '\u25a4',
        'create_local_term_base': '+', 'extract_placeholders': '\u2039\u203a', 'replace_placeholders': '\u21c6',
        'manage_cloud_term_bases': '\u2699', 'show_matched_term': '\u2605'}),
    (16, PURPLE, {'cc_process': 'C', 'style_manager': 'A', 'style_setting': 'a', 'clear_ass_code': '{}',
        'video_mask_edit': '\u25a7', 'image_to_ass': '\u25a3', 'style_setting_help': '?'}),
    (16, GREEN, {'merge_single': '\u2a1d', 'merge_multi': '\u2261', 'remove_line_breaks': '\u21b5', 'align': '\u21e5',
        'adjust_row_spacing': '\u2195', 'merge_identical': '=', 'move_time': '\u21e2', 'extend': '\u27f7',
        'split': '\u2702', 'fps': 'F'}),
    # player row, line editor row and timeline (drawn by the style sheet)
    (25, LIGHT, {'player_stop': '\u25a0', 'player_back3': '\u00ab', 'player_back1': '\u25c2', 'player_play': '\u25b6',
        'player_pause': '\u275a\u275a', 'player_fwd1': '\u25b8', 'player_fwd3': '\u00bb', 'player_control': '\u2699',
        'align_current': '\u21e4', 'align_after': '\u21a7', 'align_all': '\u21ca', 'fill_start': '[', 'fill_end': ']',
        'auto_seek': '\u21bb', 'track_dialog': '\u25ce', 'volume': '\u266a', 'mute': '\u2205', 'ab_loop': '\u27f3',
        'prev_dialog': '\u25b4', 'next_dialog': '\u25be', 'flip': '\u21c5'}),
    (16, DIM, {'unload': '\u2715'}),
    (30, LIGHT, {'axis_prev': '\u25c2', 'axis_next': '\u25b8', 'play_range': '\u25b6', 'stop_range': '\u25a0',
        'play_front': '\u21e4', 'play_back': '\u21e5', 'play_head': '\u2192', 'play_tail': '\u2190',
        'play_from': '\u21e5', 'advance_left': '\u21a4', 'delay_right': '\u21a6', 'locate_flag': '\u2691',
        'submit_block': '\u2713', 'add_for_waves': '+', 'spectrum': '\u2593', 'waves': '\u223f', 'absorb': '\u2295'}),
]
ICONS = {name: (size, glyph, colour) for size, colour, glyphs in GROUPS for name, glyph in glyphs.items()}


def svg(size, glyph, colour, disabled):
    fill = '#5a5a5a' if disabled else colour
    text = '#8a8a8a' if disabled else '#ffffff'
    plain = colour.startswith('#d') or colour.startswith('#9')
    font = size * (0.62 if len(glyph) == 1 else 0.46)
    body = ''
    if not plain:
        body = f'<rect x="1" y="1" width="{size-2}" height="{size-2}" rx="{size/5:.1f}" fill="{fill}"/>'
    else:
        text = '#6a6a6a' if disabled else colour
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
            f'{body}<text x="{size/2:.1f}" y="{size/2 + font*0.36:.1f}" font-family="DejaVu Sans" font-size="{font:.1f}" '
            f'text-anchor="middle" fill="{text}">{html.escape(glyph)}</text></svg>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    entries = []
    for name, (size, glyph, colour) in sorted(ICONS.items()):
        for disabled in (False, True):
            file = name + ('_disabled' if disabled else '') + '.svg'
            with open(os.path.join(OUT, file), 'w', encoding='utf-8') as f:
                f.write(svg(size, glyph, colour, disabled))
            entries.append(f'        <file alias="icons/{file[:-4]}.png">icons/page/{file}</file>')
    with open(os.path.join(ROOT, 'resources', 'app', 'page_icons.qrc'), 'w', encoding='utf-8') as f:
        f.write('<RCC>\n    <qresource prefix="/">\n' + '\n'.join(entries)
                + '\n    </qresource>\n</RCC>\n')


main()
