// The crystal around a locked creature in the menus: a pane of ice that is clearer face on and frosted towards its
// edges, drawn over whatever stands behind it.
#pragma mode blend
#pragma state _ZWrite 0
#pragma state _ZTest 8
#pragma state _RenderCull 2
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _TintColor 1 1 1 1

vec4 Shade() {
    vec4 base = vColor * _Color * _TintColor;
    vec3 toCamera = normalize(_CameraPosition - vWorld);
    float edge = 1.0 - clamp(abs(dot(normalize(vNormal), toCamera)), 0.0, 1.0);
    float alpha = clamp(base.a * (0.6 + 1.4 * edge), 0.0, 1.0);
    return Premultiply(vec4(mix(base.rgb, vec3(1.0), edge * 0.5), alpha));
}
