#!/usr/bin/env python3
"""Writes the editing page's button pictures as small SVG files into
resources/app/icons/page/ and the resource file resources/app/page_icons.qrc
that serves them as ":/icons/NAME.png" (and NAME_disabled.png). Each picture
is a glyph on a rounded square; run again after changing the table below."""
import os
import html

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, 'resources', 'app', 'icons', 'page')

# name: (size in px, glyph, colour)
BLUE, GREEN, ORANGE, PURPLE, TEAL, RED, GREY = '#3988fb', '#3fb27f', '#f0a030', '#a070e0', '#2cb5c0', '#e05050', '#9a9a9a'
ICONS = {
    # ribbon
    'new': (32, '+', BLUE), 'open_project': (32, '\u25a4', BLUE), 'save': (32, '\u2193', BLUE),
    'undo': (32, '\u21b6', BLUE), 'redo': (32, '\u21b7', BLUE), 'remove': (32, '\u2715', RED),
    'open_subtitle': (32, 'S', GREEN), 'append_subtitle': (32, 'S+', GREEN), 'append_text': (32, 'T+', GREEN),
    'view_subtitle': (32, '\u25c9', GREEN), 'open_video': (32, '\u25b6', GREEN), 'close_video': (32, '\u25a0', GREEN),
    'my_task': (32, '\u2630', PURPLE), 'create_tasks': (32, '\u271a', PURPLE), 'cloud_info': (32, '\u2601', PURPLE),
    'cloud_files': (32, '\u2601', TEAL), 'export_versions': (32, '\u21c9', ORANGE), 'export': (32, '\u2197', ORANGE),
    'help': (32, '?', ORANGE), 'unit_conv': (32, '\u21c4', ORANGE), 'customer_service': (32, '\u260e', ORANGE),
    'not_login': (13, '\u25cf', GREY), 'nobody': (35, '\u263a', GREY),
    # tool pages
    'new_lines': (16, '+', BLUE), 'remove_lines': (16, '\u2212', RED), 'swap': (16, '\u21c5', BLUE),
    'clear_original': (16, 'O', RED), 'clear_translation': (16, 'T', RED), 'add_content': (16, '\u00b1', BLUE),
    'tag': (16, '\u2691', ORANGE), 'find': (16, '\u2315', TEAL), 'find_next': (16, '\u00bb', TEAL),
    'replace': (16, '\u21c6', TEAL), 'locate_dialog': (16, '\u25ce', TEAL), 'locate_by_index': (16, '#', TEAL),
    'cc_process': (16, 'C', PURPLE), 'merge_single': (16, '\u2a1d', GREEN), 'merge_multi': (16, '\u2261', GREEN),
    'remove_line_breaks': (16, '\u21b5', GREEN), 'align': (16, '\u21e5', GREEN), 'adjust_row_spacing': (16, '\u2195', GREEN),
    'merge_identical': (16, '=', GREEN), 'move_time': (16, '\u21e2', GREEN), 'extend': (16, '\u27f7', GREEN),
    'split': (16, '\u2702', GREEN), 'fps': (16, 'F', GREEN), 'style_manager': (16, 'A', PURPLE),
    'style_setting': (16, 'a', PURPLE), 'clear_ass_code': (16, '{}', PURPLE), 'video_mask_edit': (16, '\u25a7', PURPLE),
    'image_to_ass': (16, '\u25a3', PURPLE), 'style_setting_help': (16, '?', PURPLE), 'timeline_check': (16, '\u25f7', ORANGE),
    'content_check': (16, '\u2713', ORANGE), 'typo_check': (16, 'ab', ORANGE), 'text_highlight': (16, '\u270e', ORANGE),
    'consistency_check': (16, '\u2248', ORANGE), 'terms_check': (16, '\u2611', ORANGE),
    'load_cloud_term_bases': (16, '\u2601', TEAL), 'load_local_term_base': (16, '\u25a4', TEAL),
    'create_local_term_base': (16, '+', TEAL), 'extract_placeholders': (16, '\u2039\u203a', TEAL),
    'replace_placeholders': (16, '\u21c6', TEAL), 'manage_cloud_term_bases': (16, '\u2699', TEAL),
    'show_matched_term': (16, '\u2605', TEAL),
    # player row, line editor row and timeline (drawn by the style sheet)
    'player_stop': (25, '\u25a0', '#dddddd'), 'player_back3': (25, '\u00ab', '#dddddd'), 'player_back1': (25, '\u25c2', '#dddddd'),
    'player_play': (25, '\u25b6', '#dddddd'), 'player_pause': (25, '\u275a\u275a', '#dddddd'), 'player_fwd1': (25, '\u25b8', '#dddddd'),
    'player_fwd3': (25, '\u00bb', '#dddddd'), 'player_control': (25, '\u2699', '#dddddd'), 'align_current': (25, '\u21e4', '#dddddd'),
    'align_after': (25, '\u21a7', '#dddddd'), 'align_all': (25, '\u21ca', '#dddddd'), 'fill_start': (25, '[', '#dddddd'),
    'fill_end': (25, ']', '#dddddd'), 'auto_seek': (25, '\u21bb', '#dddddd'), 'track_dialog': (25, '\u25ce', '#dddddd'),
    'volume': (25, '\u266a', '#dddddd'), 'mute': (25, '\u2205', '#dddddd'), 'ab_loop': (25, '\u27f3', '#dddddd'),
    'prev_dialog': (25, '\u25b4', '#dddddd'), 'next_dialog': (25, '\u25be', '#dddddd'), 'flip': (25, '\u21c5', '#dddddd'),
    'unload': (16, '\u2715', '#989898'),
    'axis_prev': (30, '\u25c2', '#dddddd'), 'axis_next': (30, '\u25b8', '#dddddd'), 'play_range': (30, '\u25b6', '#dddddd'),
    'stop_range': (30, '\u25a0', '#dddddd'), 'play_front': (30, '\u21e4', '#dddddd'), 'play_back': (30, '\u21e5', '#dddddd'),
    'play_head': (30, '\u2192', '#dddddd'), 'play_tail': (30, '\u2190', '#dddddd'), 'play_from': (30, '\u21e5', '#dddddd'),
    'advance_left': (30, '\u21a4', '#dddddd'), 'delay_right': (30, '\u21a6', '#dddddd'), 'locate_flag': (30, '\u2691', '#dddddd'),
    'submit_block': (30, '\u2713', '#dddddd'), 'add_for_waves': (30, '+', '#dddddd'), 'spectrum': (30, '\u2593', '#dddddd'),
    'waves': (30, '\u223f', '#dddddd'), 'absorb': (30, '\u2295', '#dddddd'),
}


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
